#pragma once
// The base of the modal windows: a canvas group faded in and out over 0.4 s of unscaled time,
// so the fades run while the game is paused. A window without a canvas group says so once
// when it is created and then shows and hides nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class Window : public engine::Behaviour {
public:
    static constexpr float AnimationTime = 0.4f;

    virtual void Show();
    virtual void Hide();
    virtual void ShowUI();
    virtual void HideUI();
    virtual void PauseGame();
    virtual void ResumeGame();

    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.TryGet(); }

protected:
    void Awake() override;

private:
    void Fade(float alpha, bool visible);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace game
