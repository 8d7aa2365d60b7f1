#pragma once
// Per-runtime state of the render module (screen, device capabilities, shaders and global
// shader values, cameras, temporary textures, the render log) and its frame hook: as a frame
// starts the log is cleared and temporaries left unused for a while are freed. Images are
// drawn only when a camera is asked to render (Camera::Render).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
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
class Texture2D;
class TextureAsset;
enum class RenderTextureFormat : uint8_t;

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
    std::set<std::string, std::less<>> missingShaders;

    // Enabled cameras in creation order.
    const std::vector<Camera*>& cameras() const { return _cameras; }
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);

    RenderTexture* AcquireTemporary(int width, int height, int depth, RenderTextureFormat format);
    void ReleaseTemporary(RenderTexture* texture);
    int activeTemporaries() const;
    // Released temporaries unused for this many frames are freed as a frame starts.
    static constexpr int TemporaryIdleFrames = 60;
    // A persistent target texture by name (a camera's targetTexture), made on first use.
    RenderTexture* NamedTarget(const std::string& name, int width, int height);
    // The screen's image (what a blit to nullptr draws into), the Screen's size.
    RenderTexture& ScreenTexture();

    // The one material made for a material asset, and the one texture for a texture asset.
    std::shared_ptr<Material> MaterialFor(const std::shared_ptr<MaterialAsset>& asset);
    std::shared_ptr<Texture2D> TextureFor(const std::shared_ptr<TextureAsset>& asset);

    std::vector<RenderLogEntry> log;
    int64_t framesRendered = 0;
    int64_t totalBlits = 0;

    void OnFrameStart() override;

private:
    std::vector<Camera*> _cameras;
    std::vector<std::unique_ptr<RenderTexture>> _temporaries;
    std::map<std::string, std::unique_ptr<RenderTexture>, std::less<>> _targets;
    int _temporarySerial = 0;
    // What was made for each asset, made once while the asset lives.
    template <class Asset, class Made>
    class AssetCache {
    public:
        template <class Make>
        std::shared_ptr<Made> For(const std::shared_ptr<Asset>& asset, Make make) {
            if (!asset) return nullptr;
            auto it = _entries.find(asset.get());
            // An entry whose asset died may share its address with a new asset: rebuild it.
            if (it != _entries.end() && it->second.asset.lock() == asset) return it->second.made;
            auto made = make(*asset);
            _entries[asset.get()] = {asset, made};
            return made;
        }

    private:
        struct Entry {
            std::weak_ptr<Asset> asset;
            std::shared_ptr<Made> made;
        };
        std::map<const Asset*, Entry> _entries;
    };
    AssetCache<MaterialAsset, Material> _assetMaterials;
    AssetCache<TextureAsset, Texture2D> _assetTextures;
    std::unique_ptr<RenderTexture> _screen;
};

}  // namespace engine
