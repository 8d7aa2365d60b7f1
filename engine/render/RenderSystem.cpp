/*
 * Holds the render state of one runtime and hands out its shared objects: pooled temporaries,
 * named targets and one material per asset. Temporaries are marked in use or free and stay in the
 * pool, so pointers to them last as long as this system. The frame hooks empty the log at the
 * start and run RenderPipeline at the end.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/MaterialAsset.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

// Defined here, where RenderTexture is complete, because the unique_ptr members need its
// destructor.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Runtime::Current().System<RenderSystem>(); }

void RenderSystem::AddCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) != _cameras.end()) return;
    // Creation order (instance ids grow), so re-enabling a camera does not reorder the list.
    auto at = std::lower_bound(_cameras.begin(), _cameras.end(), camera, [](const Camera* a, const Camera* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    _cameras.insert(at, camera);
}

void RenderSystem::RemoveCamera(Camera* camera) { std::erase(_cameras, camera); }

RenderTexture* RenderSystem::AcquireTemporary(int width, int height, int depth) {
    // Clamped before the search, so a 0x0 request can match a pooled 1x1 texture.
    width = std::max(1, width);
    height = std::max(1, height);
    for (auto& t : _temporaries) {
        // Depth must match too: the pipeline's scene buffer (24) is not reused as an intermediate
        // (0).
        if (!t->_inUse && t->_width == width && t->_height == height && t->_depth == depth) {
            t->_inUse = true;
            return t.get();
        }
    }
    auto t = std::make_unique<RenderTexture>(width, height, depth,
                                             "TempBuffer " + std::to_string(++_temporarySerial) + " " +
                                                 std::to_string(width) + "x" + std::to_string(height));
    t->_temporary = true;
    t->_inUse = true;
    _temporaries.push_back(std::move(t));
    return _temporaries.back().get();
}

void RenderSystem::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    // Compares addresses without reading through the argument, so an unknown pointer changes
    // nothing.
    for (auto& t : _temporaries)
        if (t.get() == texture) t->_inUse = false;
}

int RenderSystem::activeTemporaries() const {
    return static_cast<int>(std::count_if(_temporaries.begin(), _temporaries.end(), [](const auto& t) { return t->_inUse; }));
}

RenderTexture* RenderSystem::NamedTarget(const std::string& name, int width, int height) {
    auto it = _targets.find(name);
    // The size only counts when the name is new; an existing target keeps the size it was made
    // with.
    if (it != _targets.end()) return it->second.get();
    auto t = std::make_unique<RenderTexture>(width, height, 24, name);
    RenderTexture* raw = t.get();
    _targets.emplace(name, std::move(t));
    return raw;
}

std::shared_ptr<Material> RenderSystem::MaterialFor(const std::shared_ptr<MaterialAsset>& asset) {
    if (!asset) return nullptr;
    auto it = _assetMaterials.find(asset.get());
    // An entry whose asset died may share its address with a new asset: rebuild it.
    if (it != _assetMaterials.end() && it->second.asset.lock() == asset) return it->second.material;
    auto m = Material::FromAsset(*asset);
    // The asset is held weakly, so the cache does not keep it alive, while the material stays
    // until its entry is replaced. Assigning through the index also overwrites a stale entry at
    // the same address.
    _assetMaterials[asset.get()] = {asset, m};
    return m;
}

void RenderSystem::OnFrameStart() { log.clear(); }

void RenderSystem::OnEndOfFrame() { RenderPipeline::RenderFrame(); }

}  // namespace engine
