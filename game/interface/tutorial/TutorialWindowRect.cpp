/*
 * Opens the overlay with a rectangular cut-out at the stage's centre object, or closes it when the
 * stage asks for none.
 */
#include "game/interface/tutorial/TutorialWindowRect.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(TutorialWindowRect);

void TutorialWindowRect::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    if (!stage.UseUIRect) {
        Close();
        return;
    }
    // Only x and y of the offset are used.
    engine::Material* mat =
        Open(stage.RectCenterObjectId, engine::Vector2(stage.UIRectOffset.x, stage.UIRectOffset.y));
    if (!mat) return;
    mat->SetVector(HalfSizeProperty, engine::Vector4(stage.UIRectSize.x, stage.UIRectSize.y, 0.0f, 0.0f));
}

}  // namespace game
