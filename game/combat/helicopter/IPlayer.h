#pragma once
// What the play-test bot and the mission end may switch off on the player.
namespace game {

class IPlayer {
public:
    virtual ~IPlayer() = default;
    virtual void DisableActivity() = 0;
};

}  // namespace game
