#pragma once
// One weapon model of one weapon slot: owned or not, and its upgrade level.
namespace game {

struct WeaponModelSaveData {
    bool IsOpen = false;
    int Level = 0;

    WeaponModelSaveData() = default;
    explicit WeaponModelSaveData(bool isOpen) : IsOpen(isOpen) {}

    void Unlock() { IsOpen = true; }

    friend bool operator==(const WeaponModelSaveData&, const WeaponModelSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("IsOpen", IsOpen);
        a("Level", Level);
    }
};

}  // namespace game
