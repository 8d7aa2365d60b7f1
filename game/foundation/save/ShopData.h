#pragma once
// The shop's save record; it holds nothing yet but keeps its place in the save.
namespace game {

struct ShopData {
    friend bool operator==(const ShopData&, const ShopData&) = default;

    template <class A>
    void Serialize(A&) {}
};

}  // namespace game
