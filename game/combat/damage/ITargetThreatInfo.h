#pragma once
// What the automatic targeting weighs besides angle and distance.
namespace game {

class ITargetThreatInfo {
public:
    virtual ~ITargetThreatInfo() = default;
    virtual float CurrentHealth01() const = 0;
    virtual float DangerLevel01() const = 0;
    virtual float DPS01() const = 0;
    // A score multiplier: 0 when the player picked this target with the aim magnet, else 1.
    virtual int IsChoosenByPlayer() const = 0;
};

}  // namespace game
