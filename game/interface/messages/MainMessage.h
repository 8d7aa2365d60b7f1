/*
 * Keeps the state of a bubble whose text is filled in by derived classes: the base moves and fades
 * it but does not write to _messageText. ShowMessage clears _readyToShow and Ready sets it again,
 * so a caller can ask IsReadyToShow before it starts a new message.
 */
#pragma once
// A message bubble: fades in, stays for a while, then slides up out of view and fades out.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class MainMessage : public engine::Behaviour {
public:
    void ShowMessage(float showTime);
    bool IsReadyToShow() const { return _readyToShow; }

    void Fields(engine::FieldVisitor& v) override {
        v("_messageText", _messageText);
        v("_messageGroup", _messageGroup);
        v("_panelScaleTime", _panelScaleTime);
        v("_percentUpScreen", _percentUpScreen);
        v("_hideTime", _hideTime);
        v("_panelStartPosition", _panelStartPosition);
        v("_readyToShow", _readyToShow);
    }

protected:
    void Start() override;
    void Hide();
    void Ready();
    engine::Transform* Bubble() const;
    void StopTweens() const;

    engine::Ref<engine::Text> _messageText;
    engine::Ref<engine::CanvasGroup> _messageGroup;
    float _panelScaleTime = 0.3f;
    // A fraction of the screen height: 0.1 on a 1080 pixel high screen lifts the bubble by 108
    // units.
    float _percentUpScreen = 0.1f;
    float _hideTime = 0.5f;
    engine::Vector3 _panelStartPosition{0.0f};
    bool _readyToShow = true;
};

}  // namespace game
