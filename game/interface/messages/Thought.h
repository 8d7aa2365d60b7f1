/*
 * Adds text and timing on top of the base bubble. The event handlers reach it through ShowThought
 * and then TryToShowMessage, so they share one busy check and one rule for the display time.
 */
#pragma once
// A character's thought bubble: shows a localised message for a time that grows with its
// length; a message arriving while another shows is dropped.
#include <string>

#include "game/interface/messages/MainMessage.h"
#include "game/interface/messages/ThoughtTypes.h"

namespace game {

class Thought final : public MainMessage {
public:
    void TryToShowMessage(const std::string& message);
    // The postfix is joined on as it is, so a caller that wants a space before it has to include
    // one.
    void ShowThought(ThoughtTypes type, const std::string& postfix);

    void OnChangeStaminaStatus(bool status);
    void OnUpdateHalloweenCounter(int current, int total);
    void OnRecheckZoneIsBusy() { ShowThought(ThoughtTypes::OnRecheckZoneIsBusy, ""); }
    void OnNotEnoughCurrencyHeal() { ShowThought(ThoughtTypes::OnNotEnoughCurrencyHeal, ""); }
    void OnFullHealth() { ShowThought(ThoughtTypes::OnFullHealth, ""); }
    void OnCantUpgradeCauseNotOpen() { ShowThought(ThoughtTypes::OnCantUpgradeCauseNotOpen, ""); }
    void OnCantUpgradeCauseIsActive() { ShowThought(ThoughtTypes::OnCantUpgradeCauseIsActive, ""); }
    void OnUseVaccineOnHealthy() { ShowThought(ThoughtTypes::OnSuccessfulUseVaccineOnHealthy, ""); }
    void OnUseVaccineOnInfected() { ShowThought(ThoughtTypes::OnSuccessfulUseVaccineOnInfected, ""); }
    void OnFailToUseVaccine() { ShowThought(ThoughtTypes::OnFailToUseVaccine, ""); }
    void OnCollectLabBaggage() { ShowThought(ThoughtTypes::OnCollectLabBaggage, ""); }
    void OnCollectBossLabReward() { ShowThought(ThoughtTypes::OnCollectBossLabReward, ""); }
    void OnResearchStageComplete() { ShowThought(ThoughtTypes::OnResearchStageComplete, ""); }
    void OnFullResearchComplete() { ShowThought(ThoughtTypes::OnFullResearchComplete, ""); }

    void Fields(engine::FieldVisitor& v) override {
        // Without this call the base's group, text reference and timings would not reach the
        // visitor.
        MainMessage::Fields(v);
        v("_delayPerSymbol", _delayPerSymbol);
        v("_lastUVStatus", _lastUVStatus);
    }

private:
    // Seconds per UTF-16 unit of the final text, postfix included.
    float _delayPerSymbol = 0.05f;
    // Starts as true so that the very first false status already shows the empty stamina thought;
    // after that a true status is needed between two such thoughts.
    bool _lastUVStatus = true;
};

}  // namespace game
