#pragma once
// An off-screen image the renderer draws into (see Texture for its texels). Image effects get
// their intermediate buffers from the temporary pool of the current runtime; nullptr stands
// for the screen wherever a destination is expected.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0, std::string name = {})
        : RenderTexture(width, height, depth, RenderTextureFormat::Default, std::move(name)) {}
    RenderTexture(int width, int height, int depth, RenderTextureFormat format, std::string name = {});

    int depth() const { return _depth; }
    bool isTemporary() const { return _temporary; }

    // A pooled texture of that size and format (reused once released; its contents are then
    // whatever the last user left). Owned by the pool; hand it back with ReleaseTemporary.
    // Sizes below one pixel are raised to one. Bilinear unless the user sets otherwise.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Releasing nullptr, a texture not from the pool or one already released does nothing.
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporaries handed out and not yet released (a leak shows here).
    static int activeTemporaryCount();

    // "Screen" for nullptr.
    static std::string NameOf(const RenderTexture* texture);

private:
    friend class RenderSystem;
    int _depth = 0;
    bool _temporary = false;
    bool _inUse = false;
    int _releasedAt = 0;  // frame count when last released
};

}  // namespace engine
