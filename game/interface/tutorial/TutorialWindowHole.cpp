/*
 * Opens the overlay with a round hole at the stage's centre object, or closes it when the stage
 * asks for none.
 */
#include "game/interface/tutorial/TutorialWindowHole.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(TutorialWindowHole);

void TutorialWindowHole::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    if (!stage.UseUIHole) {
        Close();
        return;
    }
    engine::Material* mat = Open(stage.HoleCenterObjectId, engine::Vector2(0.0f));
    if (!mat) return;
    mat->SetFloat(RadiusProperty, stage.UIHoleRadius);
    // A radius of 0 also gets softness 0, while 50 gets 20.
    mat->SetFloat(SoftnessProperty, stage.UIHoleRadius != 0.0f ? Softness : 0.0f);
}

}  // namespace game
