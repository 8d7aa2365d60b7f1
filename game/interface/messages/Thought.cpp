/*
 * Turns game events into bubble texts: ShowThought looks up the localised text by the name of the
 * enum entry and adds the postfix, then TryToShowMessage writes it and starts the timed display.
 */
#include "game/interface/messages/Thought.h"

#include <fmt/format.h>

#include "engine/core/Enum.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/text/Utf16.h"

namespace game {

ENGINE_COMPONENT(Thought);

void Thought::TryToShowMessage(const std::string& message) {
    if (!_readyToShow) return;
    if (engine::Text* text = _messageText.TryGet()) text->SetText(message);
    // Counts UTF-16 units, so 40 of them at the default 0.05 s give 2 s.
    ShowMessage(_delayPerSymbol * static_cast<float>(engine::Utf16Length(message)));
}

void Thought::ShowThought(ThoughtTypes type, const std::string& postfix) {
    TryToShowMessage(engine::Localization::Get(engine::EnumName(type)) + postfix);
}

void Thought::OnChangeStaminaStatus(bool status) {
    if (status) {
        _lastUVStatus = true;
        return;
    }
    if (!_lastUVStatus) return;
    // Cleared before the attempt, so a dropped thought is not tried again until the status has
    // been true once more.
    _lastUVStatus = false;
    ShowThought(ThoughtTypes::OnEmptyStamina, "");
}

void Thought::OnUpdateHalloweenCounter(int current, int total) {
    if (current == total) return;
    ShowThought(ThoughtTypes::OnChangeHalloweenCounter,
                fmt::format(" {} {} {} {}", static_cast<long long>(total) - current,
                            engine::Localization::Get("OnChangeHalloweenCounterMiddle"), total,
                            engine::Localization::Get("OnChangeHalloweenCounterFinish")));
}

}  // namespace game
