/*
 * Holds the runtime's render state: the ordered camera list, the pool of temporaries, the named
 * targets, the screen image and the objects made for assets. A pooled texture is handed out by
 * AcquireTemporary, marked idle and stamped with the frame by ReleaseTemporary, then either reused
 * or freed by OnFrameStart. The raw texture pointers returned here stay owned by this system, so
 * callers must not delete them.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/MaterialAsset.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextureAsset.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Defined here and not in the header because destroying the unique_ptr members needs the complete
// RenderTexture type.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Runtime::Current().System<RenderSystem>(); }

void RenderSystem::AddCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) != _cameras.end()) return;
    // Creation order (instance ids grow), so re-enabling a camera does not reorder the list.
    auto at = std::lower_bound(_cameras.begin(), _cameras.end(), camera, [](const Camera* a, const Camera* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // The binary search relies on the list being sorted, and inserting at its result keeps it so:
    // with ids 3 and 9 present, id 5 lands between them.
    _cameras.insert(at, camera);
}

void RenderSystem::RemoveCamera(Camera* camera) { std::erase(_cameras, camera); }

RenderTexture* RenderSystem::AcquireTemporary(int width, int height, int depth, RenderTextureFormat format) {
    // Clamped before the search, so a request for 0x0 can reuse an idle 1x1 texture.
    width = std::max(1, width);
    height = std::max(1, height);
    for (auto& t : _temporaries) {
        if (!t->_inUse && t->width() == width && t->height() == height && t->_depth == depth && t->format() == format) {
            t->_inUse = true;
            // The last user may have changed the filter; its pixels, by contrast, are left as they
            // were.
            t->SetFilterMode(FilterMode::Bilinear);
            return t.get();
        }
    }
    auto t = std::make_unique<RenderTexture>(width, height, depth, format,
                                             "TempBuffer " + std::to_string(++_temporarySerial) + " " +
                                                 std::to_string(width) + "x" + std::to_string(height));
    t->_temporary = true;
    t->_inUse = true;
    _temporaries.push_back(std::move(t));
    // The vector holds unique_ptrs, so this address stays valid when the vector grows or other
    // entries are erased.
    return _temporaries.back().get();
}

void RenderSystem::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    for (auto& t : _temporaries) {
        // A second release matches nothing and therefore does not restart the idle count.
        if (t.get() == texture && t->_inUse) {
            t->_inUse = false;
            t->_releasedAt = Time::frameCount();
        }
    }
}

int RenderSystem::activeTemporaries() const {
    return static_cast<int>(std::count_if(_temporaries.begin(), _temporaries.end(), [](const auto& t) { return t->_inUse; }));
}

RenderTexture* RenderSystem::NamedTarget(const std::string& name, int width, int height) {
    auto it = _targets.find(name);
    // The size matters only on the first call for a name; later calls get the existing texture at
    // its original size.
    if (it != _targets.end()) return it->second.get();
    auto t = std::make_unique<RenderTexture>(width, height, 24, name);
    RenderTexture* raw = t.get();
    _targets.emplace(name, std::move(t));
    return raw;
}

RenderTexture& RenderSystem::ScreenTexture() {
    // A change of the Screen's size replaces the image, which drops its pixels and ends references
    // returned earlier.
    if (!_screen || _screen->width() != Screen::width() || _screen->height() != Screen::height())
        _screen = std::make_unique<RenderTexture>(Screen::width(), Screen::height(), 24, RenderTextureFormat::Default, "Screen");
    return *_screen;
}

std::shared_ptr<Texture2D> RenderSystem::TextureFor(const std::shared_ptr<TextureAsset>& asset) {
    return _assetTextures.For(asset, [](const TextureAsset& a) { return Texture2D::FromAsset(a); });
}

std::shared_ptr<Material> RenderSystem::MaterialFor(const std::shared_ptr<MaterialAsset>& asset) {
    return _assetMaterials.For(asset, [](const MaterialAsset& a) { return Material::FromAsset(a); });
}

void RenderSystem::OnFrameStart() {
    log.clear();
    const int now = Time::frameCount();
    // A texture released in frame 100 is still kept at frame 160 (60 is not more than 60) and goes
    // at 161. One in use is kept however old it is.
    std::erase_if(_temporaries, [now](const auto& t) { return !t->_inUse && now - t->_releasedAt > TemporaryIdleFrames; });
}

}  // namespace engine
