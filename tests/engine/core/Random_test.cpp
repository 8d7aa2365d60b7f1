/*
 * Checks two sources of randomness: the seeded generator, for ranges and repeatable sequences, and
 * the operating system draws, for uniqueness, length and even spread. InitState sets state that
 * later seeded draws share, so a test that depends on a sequence calls it first, while the Os
 * tests set no seed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, IntRangeExcludesTheMaximumAndFloatRangeIncludesBothEnds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    // Over 2000 draws a missing value is practically impossible, so equality shows both that 2
    // comes up and that 3 does not.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 200; ++i) {
        const float r = Random::Range(3.0f, -3.0f);  // reversed bounds
        EXPECT_GE(r, -3.0f);
        EXPECT_LE(r, 3.0f);
    }
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        Vector3 s = Random::insideUnitSphere();
        EXPECT_LE(glm::length(s), 1.0001f);
        EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-4f);
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 10; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(99);
    auto a = draw();
    Random::InitState(99);
    EXPECT_EQ(a, draw());
}

TEST(Random, OsKeysDoNotRepeat) {
    std::set<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.insert(Random::OsUuid());
    EXPECT_EQ(keys.size(), 200u);
    EXPECT_EQ(Random::OsUuid().size(), 36u);
    EXPECT_EQ(Random::OsRandomHex(16).size(), 32u);
}

TEST(Random, OsStringsUseEveryCharacterOfTheirAlphabetEquallyOften) {
    // 200 characters: a byte taken modulo 200 would make the first 56 twice as likely.
    std::string alphabet;
    // Codes run from 1 to 200, so the alphabet holds no NUL.
    for (int c = 0; c < 200; ++c) alphabet += static_cast<char>(c + 1);
    const std::string drawn = Random::OsRandomString(400000, alphabet);
    ASSERT_EQ(drawn.size(), 400000u);
    std::map<char, int> counts;
    for (char c : drawn) ++counts[c];
    ASSERT_EQ(counts.size(), alphabet.size()) << "every character comes up, none from outside";
    // 400000 draws over 200 characters average 2000 each. A plain modulo would give about 3125 for
    // the first 56 and 1562 for the rest, both outside 1600 to 2400.
    for (const auto& [c, n] : counts) EXPECT_NEAR(n, 2000, 400) << "character " << static_cast<int>(c);
    EXPECT_EQ(Random::OsRandomString(0, alphabet), "");
    EXPECT_EQ(Random::OsRandomString(5, ""), "");
}
