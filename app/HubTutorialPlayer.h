#pragma once
// The autoplayer's way through the hub tutorial: it reads the launched stage and taps the
// control a player would tap for it (the asked tab, weapon category, upgrade button or Play),
// first the tab that shows that control when another tab is up. The taps go through the UI's
// pointer routing, so locked tabs and hidden buttons stop them as they stop a player. The
// upgrades it pays for are printed as the hub's other purchases are.
#include <string>

namespace engine {
class GameObject;
}

namespace game {
class TutorialStage;
}

namespace heli_app {

class HubTutorialPlayer {
public:
    // Names of the controls it taps besides the tabs and category buttons.
    static constexpr const char* HelicopterUpgradeButton = "HelicopterUpgradeButton";
    static constexpr const char* WeaponUpgradeButton = "WeaponUpgradeButton";
    static constexpr const char* PlayButton = "PlayButton";

    // The hub tutorial runs in the active scene: the save has it open and the scene's tutorial
    // has a stage launched or still to come. Without a tutorial in the scene it does not run.
    static bool Runs();
    // The scene's tutorial stage, if any.
    static game::TutorialStage* Stage();
    // The control the launched stage asks for now; nullptr between stages or for a stage that
    // waits for nothing the hub can tap.
    static engine::GameObject* NextTap();

    // One look at real time `now`: prints the upgrade tapped last once the balance shows it
    // (as the hub's other purchases, within Autoplayer::PurchaseWaitSeconds), then taps what the
    // stage asks for.
    // True when it tapped.
    bool Play(double now);

private:
    // The upgrade a tap asks for ("Helicopter <type> level <n>", "Weapon <file> level <n>"),
    // empty for other controls.
    static std::string UpgradeOf(const engine::GameObject& control);
    void ReportPurchase(double now);

    std::string _purchase;  // the upgrade tapped, until its balance change shows
    int _balanceBefore = 0;
    double _purchaseSince = 0.0;
};

}  // namespace heli_app
