#pragma once
// A pooled render texture held for one scope: handed back to the pool when the holder goes,
// also when a pass throws or an effect returns early.
#include <utility>

#include "engine/render/RenderTexture.h"

namespace engine {

class TemporaryRenderTexture {
public:
    TemporaryRenderTexture() = default;
    TemporaryRenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default)
        : _texture(RenderTexture::GetTemporary(width, height, depth, format)) {}
    ~TemporaryRenderTexture() { Release(); }
    TemporaryRenderTexture(TemporaryRenderTexture&& o) noexcept : _texture(std::exchange(o._texture, nullptr)) {}
    TemporaryRenderTexture& operator=(TemporaryRenderTexture&& o) noexcept {
        if (this != &o) {
            Release();
            _texture = std::exchange(o._texture, nullptr);
        }
        return *this;
    }
    TemporaryRenderTexture(const TemporaryRenderTexture&) = delete;
    TemporaryRenderTexture& operator=(const TemporaryRenderTexture&) = delete;

    RenderTexture* get() const { return _texture; }
    RenderTexture* operator->() const { return _texture; }
    operator RenderTexture*() const { return _texture; }  // NOLINT: passed where a texture is
    void Release() {
        if (_texture) RenderTexture::ReleaseTemporary(std::exchange(_texture, nullptr));
    }

private:
    RenderTexture* _texture = nullptr;
};

}  // namespace engine
