#pragma once
// An off-screen image, by name and size only (headless: nothing is drawn into it). Image
// effects get their intermediate buffers from the temporary pool of the current runtime;
// nullptr stands for the screen wherever a texture is expected.
#include <string>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depth = 0, std::string name = {});
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int width() const { return _width; }
    int height() const { return _height; }
    int depth() const { return _depth; }
    bool isTemporary() const { return _temporary; }

    // A pooled texture of that size (reused once released). Owned by the pool; hand it back
    // with ReleaseTemporary. Sizes below one pixel are raised to one.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0);
    // Releasing nullptr, a texture not from the pool or one already released does nothing.
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporaries handed out and not yet released (a leak shows here).
    static int activeTemporaryCount();

    // "Screen" for nullptr.
    static std::string NameOf(const RenderTexture* texture);

private:
    friend class RenderSystem;
    std::string _name;
    int _width = 1;
    int _height = 1;
    int _depth = 0;
    bool _temporary = false;
    bool _inUse = false;
};

}  // namespace engine
