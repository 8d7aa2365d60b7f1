#pragma once
// Base of the two darkening overlays: a full-screen image whose own material cuts a shape
// out around the control a stage wants pressed. Their state changes only on stage launches.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class TutorialWindowOverlay : public engine::Behaviour {
public:
    static constexpr const char* HolePosProperty = "_HolePos";

    const std::shared_ptr<engine::Material>& Material() const { return _mat; }

    void Fields(engine::FieldVisitor& v) override { v("_image", _image); }

protected:
    void Awake() override;
    virtual void OnLaunchTutorialStage(const TutorialStageConfig& stage) = 0;

    // Enables the image and returns the material, or nullptr (image off) without a centre.
    engine::Material* Open(const std::string& centerId, const engine::Vector2& offset);
    void Close();

private:
    void OnStage(const TutorialStageConfig& stage) { OnLaunchTutorialStage(stage); }

    engine::Ref<engine::Image> _image;
    std::shared_ptr<engine::Material> _mat;
};

}  // namespace game
