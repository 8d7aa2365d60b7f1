/*
 * Keeps the notice's whole state in two flags: one says that it is open, the other that the pause
 * window is. Show and Hide are private, so other code opens the notice through TryToShowAdPause
 * and closes it through the continue handler, and reads the result from IsActive.
 */
#pragma once
// The ad-break notice: offered when the ads system asks for it, never over the pause window
// nor twice; an interstitial that starts takes it away.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "game/foundation/InterstitialPlacementTypes.h"

namespace game {

class AdPause final : public engine::Behaviour {
public:
    static constexpr float ShowTime = 1.0f;

    // A refused request is dropped, not queued: one that arrives during the pause window does not
    // appear when that window closes.
    void TryToShowAdPause();
    void OnContinueButtonClick() { Hide(); }
    bool IsActive() const { return _isActive; }

    void Fields(engine::FieldVisitor& v) override {
        v("_canvas", _canvas);
        v("_raycaster", _raycaster);
        v("_group", _group);
        v("_header", _header);
        v("_desc", _desc);
        v("_continueText", _continueText);
        v("_continueButton", _continueButton);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Hide();
    // The placement is ignored, since an interstitial of any kind ends the notice.
    void OnShowInterstitial(InterstitialPlacementTypes) {
        if (_isActive) Hide();
    }
    // Sets only the flag that TryToShowAdPause tests; a notice that is already open is left as it
    // is.
    void OnEnterPause() { _isPauseActive = true; }
    void OnExitPause() { _isPauseActive = false; }

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _raycaster;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Text> _continueText;
    engine::Ref<engine::Button> _continueButton;
    bool _isActive = false;
    bool _isPauseActive = false;
};

}  // namespace game
