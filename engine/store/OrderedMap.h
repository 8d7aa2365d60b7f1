/*
 * Pairs live in a linked list that fixes the order, while a hash index maps each key to its list
 * node, so lookups go through the index and iteration walks the list alone. Insertions funnel into
 * try_emplace, which appends a node and then records it. The design rests on std::list iterators
 * staying valid while other nodes come and go. List and index must hold the same keys, so code
 * that changes one has to change the other.
 */
#pragma once
// A dictionary that iterates in insertion order, for tables whose order shows on screen
// (reward lines, battle statistics). Re-assigning an existing key keeps its place; erasing
// and re-inserting moves it to the end.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace engine {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;

private:
    using List = std::list<value_type>;

public:
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OrderedMap() = default;
    // Repeated keys keep their first value, because insert does nothing for a known key: {a,1},
    // {b,2}, {a,3} gives a=1, b=2.
    OrderedMap(std::initializer_list<value_type> items) {
        for (const value_type& item : items) insert(item);
    }
    // The index is rebuilt, not copied, since copied iterators would still point into the other
    // map's nodes.
    OrderedMap(const OrderedMap& other) : _items(other._items) { Reindex(); }
    OrderedMap(OrderedMap&& other) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            _items = other._items;
            Reindex();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        // Swapping lists keeps iterators to their elements valid, so each index still matches the
        // list it travels with and needs no rebuild.
        _items.swap(other._items);
        _index.swap(other._index);
        other.clear();
        return *this;
    }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    const_iterator cbegin() const { return _items.cbegin(); }
    const_iterator cend() const { return _items.cend(); }

    size_type size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    void clear() {
        _index.clear();
        _items.clear();
    }

    iterator find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? _items.end() : it->second;
    }
    const_iterator find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? _items.cend() : const_iterator(it->second);
    }
    bool contains(const K& key) const { return _index.contains(key); }
    size_type count(const K& key) const { return _index.count(key); }

    V& at(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) throw std::out_of_range("OrderedMap::at: missing key");
        return it->second->second;
    }
    const V& at(const K& key) const {
        auto it = _index.find(key);
        if (it == _index.end()) throw std::out_of_range("OrderedMap::at: missing key");
        return it->second->second;
    }

    // A missing key is appended with a value-initialized V, so an int starts at 0 and a mere read
    // can grow the map.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = _index.find(key); it != _index.end()) return {it->second, false};
        _items.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(_items.end());
        _index.emplace(key, last);
        return {last, true};
    }

    std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
    template <class... Args>
    std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }

    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        // Forwarding value again below works because try_emplace returns before using its
        // arguments when the key exists.
        auto [it, inserted] = try_emplace(key, std::forward<M>(value));
        if (!inserted) it->second = std::forward<M>(value);
        return {it, inserted};
    }

    size_type erase(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return 0;
        // The index entry supplies the node, so it is erased second. After this line key is not
        // read, so it may refer to the erased node's own key.
        _items.erase(it->second);
        _index.erase(it);
        return 1;
    }
    iterator erase(const_iterator pos) {
        // pos->first lives in the list node, so the index entry must go before the node is freed.
        // pos must point at an element, not end().
        _index.erase(pos->first);
        return _items.erase(pos);
    }

    // Equal when the same pairs appear in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._items == b._items; }

private:
    void Reindex() {
        _index.clear();
        for (auto it = _items.begin(); it != _items.end(); ++it) _index.emplace(it->first, it);
    }

    List _items;
    std::unordered_map<K, iterator, Hash, Eq> _index;
};

}  // namespace engine
