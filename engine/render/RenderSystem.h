#pragma once
// Per-runtime state of the render module (screen, device capabilities, shaders and global
// shader values, cameras, temporary textures, the render log) and its frame hooks: the log is
// cleared as a frame starts and the render pipeline runs as it ends.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Geometry.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/RenderLog.h"

namespace engine {

class Camera;
class Material;
class MaterialAsset;
class Shader;
class RenderTexture;

class RenderSystem final : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current runtime's render system (created on first use).
    static RenderSystem& Get();

    struct ScreenState {
        int width = 1920;
        int height = 1080;
        float dpi = 96.0f;
        bool safeAreaSet = false;
        Rect safeArea;
    };
    struct DeviceCaps {
        bool supportsImageEffects = true;
        int graphicsShaderLevel = 45;
        bool supportsRenderTextures = true;
    };

    ScreenState screen;
    DeviceCaps caps;
    MaterialProperties globals;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;

    // Enabled cameras in creation order.
    const std::vector<Camera*>& cameras() const { return _cameras; }
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);

    RenderTexture* AcquireTemporary(int width, int height, int depth);
    void ReleaseTemporary(RenderTexture* texture);
    int activeTemporaries() const;
    // A persistent target texture by name (a camera's targetTexture), made on first use.
    RenderTexture* NamedTarget(const std::string& name, int width, int height);

    // The one material made for a material asset.
    std::shared_ptr<Material> MaterialFor(const std::shared_ptr<MaterialAsset>& asset);

    std::vector<RenderLogEntry> log;
    int64_t framesRendered = 0;
    int64_t totalBlits = 0;

    void OnFrameStart() override;
    void OnEndOfFrame() override;

private:
    std::vector<Camera*> _cameras;
    std::vector<std::unique_ptr<RenderTexture>> _temporaries;
    std::map<std::string, std::unique_ptr<RenderTexture>, std::less<>> _targets;
    int _temporarySerial = 0;
    struct AssetMaterial {
        std::weak_ptr<MaterialAsset> asset;
        std::shared_ptr<Material> material;
    };
    std::map<const MaterialAsset*, AssetMaterial> _assetMaterials;
};

}  // namespace engine
