#pragma once
// The loading screen of the start-up scene: a fill bar and two loading tips, drawn over the
// start-up scene until that scene is replaced.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/save/SaveData.h"

namespace game {

class InitUI final : public engine::Behaviour {
public:
    static constexpr int TipCount = 20;
    static constexpr std::string_view TipKeyPrefix = "Init_Loading_Tip_";

    // Raised by ExitGameScene once its fill time has passed.
    static inline engine::Event<> OnReadyToTransiteScene;

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_initFillTime", _initFillTime);
        v("_initFillAmount", _initFillAmount);
        v("_gameFillTime", _gameFillTime);
        v("_gameFillAmount", _gameFillAmount);
        v("_loadingText", _loadingText);
        v("_loadingFiller", _loadingFiller);
    }

    // Shows the screen with the first tip, switches to the second at half the fill time and
    // fills the bar from 0 to the start-up amount.
    void LoadGame();
    void EnterGameScene();
    void ExitGameScene();
    void CheckToHideUI();

    // Draws two different tips.
    void SetTips();
    void Show();
    void Hide();

    const std::string& tip1() const { return _tip1; }
    const std::string& tip2() const { return _tip2; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::string TipText(int number);
    void OnFinishLoading(SaveData& data);
    void StartFill(float from, float to, float time, bool hideAtEnd);
    engine::Routine FillThenHide(float to, float time);
    void ShowSecondTipLater();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _initFillTime = 2.0f;
    float _initFillAmount = 0.9f;
    float _gameFillTime = 1.0f;
    float _gameFillAmount = 1.0f;
    engine::Ref<engine::Text> _loadingText;
    engine::Ref<engine::Image> _loadingFiller;
    std::string _tip1;
    std::string _tip2;
    bool _isFillerCompleted = false;
    engine::RoutineHandle _fill;
};

}  // namespace game
