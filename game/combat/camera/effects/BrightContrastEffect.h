#pragma once
// Brightness and contrast in whole steps through a material the scene assigns; while off the
// image passes through.
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"

namespace engine {
class MaterialAsset;
}

namespace game {

class BrightContrastEffect final : public engine::Behaviour, public engine::IImageEffect {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    // The material set in code, else the shared one of the material asset named in the file.
    std::shared_ptr<engine::Material> material() const;
    void SetMaterial(std::shared_ptr<engine::Material> m) { _material = std::move(m); }

    bool on = false;
    int brightness = 0;
    int contrast = 0;

protected:
    void Update() override;

private:
    engine::AssetRef<engine::MaterialAsset> _materialAsset;
    std::shared_ptr<engine::Material> _material;
};

}  // namespace game
