#include "game/interface/tutorial/TutorialWindowOverlay.h"

#include "engine/render/Screen.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

void TutorialWindowOverlay::Awake() {
    // An instance of its own, so overlays sharing a material asset never write into each other.
    if (engine::Image* image = _image.TryGet()) {
        _mat = engine::Material::CreateInstance(*image->material());
        image->SetMaterial(_mat);
    }
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &TutorialWindowOverlay::OnStage);
}

engine::Material* TutorialWindowOverlay::Open(const std::string& centerId, const engine::Vector2& offset) {
    const engine::Transform* center = SceneTutorialBindings::Get(centerId);
    engine::Image* image = _image.TryGet();
    // An unbound centre keeps the overlay off (the stage reported the id).
    if (!center || !image || !_mat) {
        Close();
        return nullptr;
    }
    image->SetEnabled(true);
    const engine::Vector3 p = center->position();
    _mat->SetVector(HolePosProperty, engine::Vector4((p.x + offset.x) / static_cast<float>(engine::Screen::width()),
                                                     (p.y + offset.y) / static_cast<float>(engine::Screen::height()),
                                                     0.0f, 0.0f));
    return _mat.get();
}

void TutorialWindowOverlay::Close() {
    if (engine::Image* image = _image.TryGet()) image->SetEnabled(false);
}

}  // namespace game
