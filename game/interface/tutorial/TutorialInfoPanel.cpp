/*
 * Shows the running stage's text by listening to TutorialStage's two static events. A launch sets
 * the text, clears the mark and fades the panel in, or fades it out if the stage does not want it.
 * A completion turns the mark on and fades the panel out.
 */
#include "game/interface/tutorial/TutorialInfoPanel.h"

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(TutorialInfoPanel);

void TutorialInfoPanel::Awake() {
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &TutorialInfoPanel::OnLaunchTutorialStage);
    ListenWhileEnabled(TutorialStage::OnStageCompleted, &TutorialInfoPanel::OnStageCompleted);
}

void TutorialInfoPanel::OnDisable() {
    // Leaves no fade running on the group once the panel is disabled.
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
}

void TutorialInfoPanel::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    if (!stage.UseTutorialPanel) {
        Hide();
        return;
    }
    if (engine::Text* text = _tutorialText.TryGet()) text->SetText(engine::Localization::Get(stage.TutorialStageCode));
    if (engine::Image* mark = _tutorialMark.TryGet()) mark->SetEnabled(false);
    Show();
}

void TutorialInfoPanel::OnStageCompleted(const TutorialStageConfig&) {
    if (engine::Image* mark = _tutorialMark.TryGet()) mark->SetEnabled(true);
    Hide();
}

void TutorialInfoPanel::Show() { Fade(1.0f); }
void TutorialInfoPanel::Hide() { Fade(0.0f); }

void TutorialInfoPanel::Fade(float alpha) {
    engine::CanvasGroup* g = _canvasGroup.TryGet();
    if (!g) return;
    // The next stage can launch about a frame after a completion, so the hide fade may still be
    // running and would fight the new one over alpha.
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    engine::DOFade(g, alpha, GlobalConstants::AnimationDuration02);
}

}  // namespace game
