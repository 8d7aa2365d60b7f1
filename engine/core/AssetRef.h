#pragma once
// AssetRef<T>: a small value handle to a shared data asset. Null by default; it never dangles
// (it shares ownership), and every reference to one asset file points at the same object, so
// a change made through one is seen by all.
#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}  // NOLINT
    explicit AssetRef(std::shared_ptr<T> asset) : _asset(std::move(asset)) {}
    template <class U>
        requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
    AssetRef(const AssetRef<U>& o) : _asset(o.Shared()) {}  // NOLINT

    explicit operator bool() const { return _asset != nullptr; }
    T* Get() const {
        if (!_asset) detail::ThrowMissingReference("asset reference is not set");
        return _asset.get();
    }
    T* TryGet() const noexcept { return _asset.get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    const std::shared_ptr<T>& Shared() const { return _asset; }
    void Reset() { _asset.reset(); }

    template <class U>
    AssetRef<U> As() const { return AssetRef<U>(std::dynamic_pointer_cast<U>(_asset)); }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a._asset == b._asset; }
    const void* Key() const { return _asset.get(); }

private:
    std::shared_ptr<T> _asset;
};

// Wraps an asset made in code (tests, tools).
template <class T, class... Args>
AssetRef<T> MakeAsset(Args&&... args) {
    return AssetRef<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

}  // namespace engine
