/*
 * Holds the parts of the instruction panel and reacts to stage events on its own, so the stage
 * never has to call it. Each part is optional in the code: a missing group, mark or text is
 * skipped.
 */
#pragma once
// The stage's instruction text; a done mark shows while it fades out after a completion.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class TutorialInfoPanel final : public engine::Behaviour {
public:
    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_tutorialMark", _tutorialMark);
        v("_tutorialText", _tutorialText);
    }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnStageCompleted(const TutorialStageConfig& stage);
    // 1 shows and 0 hides; either way a fade already under way is replaced.
    void Fade(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _tutorialMark;
    engine::Ref<engine::Text> _tutorialText;
};

}  // namespace game
