#pragma once
// One line of a leaderboard.
#include <string>
#include <utility>

namespace game {

struct LeaderboardScore {
    int Rank = 0;
    std::string Nickname;
    int Score = 0;

    LeaderboardScore() = default;
    LeaderboardScore(int rank, std::string nickname, int score) : Rank(rank), Nickname(std::move(nickname)), Score(score) {}
};

}  // namespace game
