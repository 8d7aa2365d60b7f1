#pragma once
// Whether the battle tutorial and the hub tutorial are done.
namespace game {

struct TutorialSaveData {
    bool IsBattleTutorialCompleted = false;  // set by mission end once no tutorial mission is next
    bool IsHubTutorialCompleted = false;     // set by the hub's Play button

    friend bool operator==(const TutorialSaveData&, const TutorialSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("IsBattleTutorialCompleted", IsBattleTutorialCompleted);
        a("IsHubTutorialCompleted", IsHubTutorialCompleted);
    }
};

}  // namespace game
