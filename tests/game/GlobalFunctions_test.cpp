/*
 * Checks the results of the static helpers in GlobalFunctions, along with LightVector3,
 * Extensions::With and a few constants. The table-driven suites share one shape: a case struct
 * holds input and expected output, INSTANTIATE_TEST_SUITE_P feeds the rows to a TEST_P body, and a
 * PrintTo overload labels failures. Angle, vector and rounding tests are plain TESTs on literal
 * values, while the SceneHelpers tests build live object trees on the engine fixture. Localization
 * and layer names are shared by the whole process, so the code that changes them also puts them
 * back.
 */
#include "game/foundation/GlobalFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Localization.h"
#include "engine/physics/Layers.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/save/LightVector3.h"
#include "tests/support/EngineTest.h"

using game::GlobalFunctions;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

struct PriceCase {
    const char* rule;
    // Seven rounding rules share one test body through this pointer, so each of them has to keep
    // the exact signature int(float).
    int (*round)(float);
    float price;
    int expected;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.rule << " of " << c.price; }

class PriceRounding : public testing::TestWithParam<PriceCase> {};

TEST_P(PriceRounding, GoesUpToTheStepAndKeepsTheFloor) {
    const PriceCase& c = GetParam();
    EXPECT_EQ(c.round(c.price), c.expected) << c.rule << "(" << c.price << ")";
}

// Apart from rule 1, prices go up to a multiple of the step, and some rules then take a little
// off: 41 goes to 50 under 10 and to 50 - 10 = 40 under 10Minus10; 120 goes to 200 - 10 = 190
// under Plain; 51 goes to 100 - 1 = 99 under 50, yet an exact 50 stays. Rule 1 rounds to the
// nearest whole number with halves to even, so 2.5 gives 2. Under 10, NaN and -Inf land on the
// floor of 40, and 1e30 is held at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    GlobalFunctions, PriceRounding,
    testing::Values(PriceCase{"10", GlobalFunctions::GetRoundedPrice10, 12.0f, 40},
                    PriceCase{"10", GlobalFunctions::GetRoundedPrice10, 41.0f, 50},
                    PriceCase{"10", GlobalFunctions::GetRoundedPrice10, 40.0f, 40},
                    PriceCase{"10", GlobalFunctions::GetRoundedPrice10, 40.01f, 50},
                    PriceCase{"10", GlobalFunctions::GetRoundedPrice10, NaN, 40},
                    PriceCase{"10", GlobalFunctions::GetRoundedPrice10, 1e30f, INT_MAX},
                    PriceCase{"10", GlobalFunctions::GetRoundedPrice10, -Inf, 40},
                    PriceCase{"10Minus10", GlobalFunctions::GetRoundedPrice10Minus10, 41.0f, 40},
                    PriceCase{"10Minus10", GlobalFunctions::GetRoundedPrice10Minus10, 61.0f, 60},
                    PriceCase{"Plain", GlobalFunctions::GetRoundedPrice, 120.0f, 190},
                    PriceCase{"Plain", GlobalFunctions::GetRoundedPrice, 100.0f, 90},
                    PriceCase{"Plain", GlobalFunctions::GetRoundedPrice, 5.0f, 90},
                    PriceCase{"50", GlobalFunctions::GetRoundedPrice50, 51.0f, 99},
                    PriceCase{"50", GlobalFunctions::GetRoundedPrice50, 50.0f, 50},
                    PriceCase{"50", GlobalFunctions::GetRoundedPrice50, 101.0f, 149},
                    PriceCase{"100", GlobalFunctions::GetRoundedPrice100, 101.0f, 200},
                    PriceCase{"100", GlobalFunctions::GetRoundedPrice100, 3.0f, 100},
                    PriceCase{"5Minus1", GlobalFunctions::GetRoundedPrice5Minus1, 3.0f, 4},
                    PriceCase{"5Minus1", GlobalFunctions::GetRoundedPrice5Minus1, 0.0f, 4},
                    PriceCase{"5Minus1", GlobalFunctions::GetRoundedPrice5Minus1, 6.0f, 9},
                    PriceCase{"5Minus1", GlobalFunctions::GetRoundedPrice5Minus1, 10.0f, 9},
                    PriceCase{"1", GlobalFunctions::GetRoundedPrice1, 2.5f, 2},
                    PriceCase{"1", GlobalFunctions::GetRoundedPrice1, 3.5f, 4},
                    PriceCase{"1", GlobalFunctions::GetRoundedPrice1, 3.49f, 3}));

struct TextCase {
    float seconds;
    const char* hhmmss;
    const char* mmss;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class TimeTexts : public testing::TestWithParam<TextCase> {};

TEST_P(TimeTexts, PadToTwoDigits) {
    const TextCase& c = GetParam();
    EXPECT_EQ(GlobalFunctions::GetFormattedTimeStringHHMMSS(c.seconds), c.hhmmss) << c.seconds;
    EXPECT_EQ(GlobalFunctions::GetFormattedTimeString(c.seconds), c.mmss) << c.seconds;
}

// Fractions of a second are dropped, not rounded, so 59.99 stays 00:59. Two digits is a minimum
// width: 36000 s reads 600:00 in minutes, and 90000 s reads 25:00:00 because hours don't roll over
// into days. Negative and NaN input read as zero.
INSTANTIATE_TEST_SUITE_P(GlobalFunctions, TimeTexts,
                         testing::Values(TextCase{0.0f, "00:00:00", "00:00"}, TextCase{0.9f, "00:00:00", "00:00"},
                                         TextCase{1.0f, "00:00:01", "00:01"}, TextCase{59.99f, "00:00:59", "00:59"},
                                         TextCase{599.0f, "00:09:59", "09:59"}, TextCase{600.0f, "00:10:00", "10:00"},
                                         TextCase{3725.0f, "01:02:05", "62:05"},
                                         TextCase{36000.0f, "10:00:00", "600:00"},
                                         TextCase{90000.0f, "25:00:00", "1500:00"},
                                         TextCase{-5.0f, "00:00:00", "00:00"}, TextCase{NaN, "00:00:00", "00:00"}));

struct ExponentCase {
    float value;
    const char* invariant;
    const char* russian;
};
void PrintTo(const ExponentCase& c, std::ostream* os) { *os << c.value; }

class NumberToExponent : public testing::TestWithParam<ExponentCase> {};

TEST_P(NumberToExponent, ShortensPerThreeDigitsInTheCulture) {
    const ExponentCase& c = GetParam();
    EXPECT_EQ(GlobalFunctions::NumberToExponent(c.value, engine::Culture::Invariant()), c.invariant);
    EXPECT_EQ(GlobalFunctions::NumberToExponent(c.value, engine::Culture::Russian()), c.russian);
}

// Short forms keep one decimal, rounded after the suffix is picked: 9999999 / 1e6 becomes 10.0M.
// 1000 itself still prints in full, and so does -2500. Past Q there's no suffix left, so 6e18
// prints as a bare 6.0.
INSTANTIATE_TEST_SUITE_P(GlobalFunctions, NumberToExponent,
                         testing::Values(ExponentCase{999.0f, "999", "999"}, ExponentCase{999.5f, "1000", "1000"},
                                         ExponentCase{1000.0f, "1000", "1000"},
                                         ExponentCase{1500.0f, "1.5K", "1,5K"},
                                         ExponentCase{25000.0f, "25.0K", "25,0K"},
                                         ExponentCase{2500000.0f, "2.5M", "2,5M"},
                                         ExponentCase{9999999.0f, "10.0M", "10,0M"},
                                         ExponentCase{3.2e9f, "3.2B", "3,2B"}, ExponentCase{4e12f, "4.0T", "4,0T"},
                                         ExponentCase{5e15f, "5.0Q", "5,0Q"}, ExponentCase{6e18f, "6.0", "6,0"},
                                         ExponentCase{-2500.0f, "-2500", "-2500"},
                                         ExponentCase{Inf, "Infinity", "\u221E"}));

struct CrcCase {
    const char* text;
    uint32_t crc;
};
void PrintTo(const CrcCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Crc32 : public testing::TestWithParam<CrcCase> {};

TEST_P(Crc32, IsTheStandardChecksumOfTheUtf8Bytes) {
    EXPECT_EQ(GlobalFunctions::CRC32(GetParam().text), GetParam().crc);
}

// The Cyrillic row covers 10 bytes for 5 letters, so hashing by character would miss the value. It
// also needs this source to be compiled as UTF-8.
INSTANTIATE_TEST_SUITE_P(GlobalFunctions, Crc32,
                         testing::Values(CrcCase{"", 0u}, CrcCase{"hello", 0x3610a686u},
                                         CrcCase{"The quick brown fox jumps over the lazy dog", 0x414fa339u},
                                         CrcCase{"Игрок", 0xf1caae2eu}));

// The number is the checksum modulo 100000: CRC32 of hello is 0x3610a686 = 907060870, which ends
// in 60870. It's padded with zeros to five digits, as in 00236. The word before it comes from the
// localization sheet.
TEST(GlobalFunctions, PseudoNamesCarryFiveDigitsOfTheChecksumInTheCurrentLanguage) {
    engine::Localization::Clear();
    engine::Localization::LoadSheet("Key,Russian,English\nLeaderBoard_UI_Player_Hash,Игрок,Pilot\n", "names.csv");
    engine::Localization::SetLanguage("English");
    // Empty input skips the sheet: the answer is Player, although the English column says Pilot.
    EXPECT_EQ(GlobalFunctions::GetPseudoName(""), "Player ???");
    EXPECT_EQ(GlobalFunctions::GetPseudoName("hello"), "Pilot #60870");
    EXPECT_EQ(GlobalFunctions::GetPseudoName("u375"), "Pilot #00236");
    engine::Localization::SetLanguage("Russian");
    EXPECT_EQ(GlobalFunctions::GetPseudoName("hello"), "Игрок #60870");
    // Language and sheet are global, so both are put back before the next test runs.
    engine::Localization::SetLanguage(engine::Localization::FallbackLanguage);
    engine::Localization::Clear();
}

// The first position is -(count - 1) * step / 2, which for 3 and 2.0 is -2, and the rest follow
// one step apart. A count of zero or less gives an empty list.
TEST(GlobalFunctions, XPositionsAreCentredOnZero) {
    EXPECT_EQ(GlobalFunctions::GetXPositions(3, 2.0f), (std::vector<float>{-2.0f, 0.0f, 2.0f}));
    EXPECT_EQ(GlobalFunctions::GetXPositions(2, 1.0f), (std::vector<float>{-0.5f, 0.5f}));
    EXPECT_EQ(GlobalFunctions::GetXPositions(1, 5.0f), (std::vector<float>{0.0f}));
    EXPECT_TRUE(GlobalFunctions::GetXPositions(0, 5.0f).empty());
    EXPECT_TRUE(GlobalFunctions::GetXPositions(-2, 5.0f).empty());
}

// Both ends of the range are kept, so 180 and -180 stay apart even though they're the same
// direction. Other angles move by 360 at a time: -541 + 720 = 179. The table's values are exact in
// float, so EXPECT_EQ is enough.
TEST(GlobalFunctions, NormalizeAngleStepsByWholeTurns) {
    const std::vector<std::pair<float, float>> cases = {
        {0.0f, 0.0f},    {180.0f, 180.0f}, {-180.0f, -180.0f}, {190.0f, -170.0f}, {-190.0f, 170.0f},
        {540.0f, 180.0f}, {-540.0f, -180.0f}, {-541.0f, 179.0f}, {720.5f, 0.5f},    {360.0f, 0.0f}};
    for (auto [in, out] : cases) EXPECT_EQ(GlobalFunctions::NormalizeAngle(in), out) << in;
    // Far beyond where subtracting 360 changes a float: still ends, and in range.
    const float huge = GlobalFunctions::NormalizeAngle(1e20f);
    // Neighbouring floats near 1e20 lie about 8.8e12 apart, so the remainder carries no meaning
    // and only the range is checked.
    EXPECT_GE(huge, -180.0f);
    EXPECT_LE(huge, 180.0f);
    EXPECT_TRUE(std::isnan(GlobalFunctions::NormalizeAngle(NaN)));
    EXPECT_EQ(GlobalFunctions::NormalizeAngles({190.0f, -190.0f, 45.0f}), (engine::Vector3{-170.0f, 170.0f, 45.0f}));
}

TEST(GlobalFunctions, AngleAboutTheVerticalIgnoresHeightAndReadsZeroToThreeSixty) {
    using engine::Vector3;
    // The angle runs from the first vector to the second, from +z towards +x, so swapping them
    // turns 90 into 360 - 90 = 270.
    EXPECT_FLOAT_EQ(GlobalFunctions::GetAngleYBetweenVectors({0, 0, 1}, {1, 0, 0}), 90.0f);
    EXPECT_FLOAT_EQ(GlobalFunctions::GetAngleYBetweenVectors({1, 0, 0}, {0, 0, 1}), 270.0f);
    EXPECT_FLOAT_EQ(GlobalFunctions::GetAngleYBetweenVectors({0, 5, 1}, {2, -3, 0}), 90.0f);
    EXPECT_FLOAT_EQ(GlobalFunctions::GetAngleYBetweenVectors({0, 0, 1}, {0, 0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(GlobalFunctions::GetAngleYBetweenVectors({0, 1, 0}, {0, 0, 1}), 0.0f);  // no ground direction
}

TEST(GlobalFunctions, RotationsAboutTheVertical) {
    const engine::Vector3 r = GlobalFunctions::RotatePointAroundYAxis({1, 2, 0}, 90.0f);
    // A quarter turn may leave a tiny residue instead of 0, and EXPECT_FLOAT_EQ allows just 4
    // ULPs, which near zero is next to nothing.
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(r.y, 2.0f);
    EXPECT_FLOAT_EQ(r.z, -1.0f);
    const engine::Vector3 p = GlobalFunctions::RotatePointAroundPoint({2, 0, 1}, {1, 0, 1}, 180.0f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_NEAR(p.z, 1.0f, 1e-6f);
}

TEST(GlobalFunctions, LightVectorRoundsToTwoDecimalsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary and so are true ties: 12.5 goes to 12 and 37.5 to 38.
    const game::LightVector3 v(0.125f, 0.375f, 2.345f);
    EXPECT_EQ(v.x, 0.12f);
    EXPECT_EQ(v.y, 0.38f);
    EXPECT_EQ(v.z, 2.35f);  // 2.345f is a little above 2.345
    EXPECT_EQ(game::LightVector3(-0.125f, 1.005f, 7.0f).ToVector3(), (engine::Vector3{-0.12f, 1.0f, 7.0f}));
    EXPECT_EQ(game::LightVector3::zero().ToVector3(), (engine::Vector3{0, 0, 0}));
}

TEST(GlobalFunctions, WithRunsTheActionUnderItsCondition) {
    int value = 1;
    game::Extensions::With(value, [](int& v) { v += 1; });
    EXPECT_EQ(value, 2);
    // None of the next four calls changes the value. An empty condition counts as not met; calling
    // it would throw std::bad_function_call.
    game::Extensions::With(value, [](int& v) { v += 10; }, false);
    game::Extensions::With(value, [](int& v) { v += 10; }, [] { return false; });
    game::Extensions::With(value, nullptr, true);
    game::Extensions::With(value, [](int& v) { v += 10; }, std::function<bool()>{});
    EXPECT_EQ(value, 2);
    int& same = game::Extensions::With(value, [](int& v) { v *= 3; }, [] { return true; });
    EXPECT_EQ(&same, &value);
    EXPECT_EQ(value, 6);
}

TEST(GlobalFunctions, DerivedConstants) {
    EXPECT_EQ(game::GlobalConstants::MaxSkillLevel(), 40);
    EXPECT_FLOAT_EQ(game::GlobalConstants::MetersCoef, 1.15f);
}

// --- scene helpers ---------------------------------------------------------------------------

class SceneHelpers : public heli::test::EngineTest {
protected:
    // Layer names are global, so the renaming of layer 9 has to be undone for later tests.
    ~SceneHelpers() override { engine::Layers::ResetToDefaults(); }
};

TEST_F(SceneHelpers, SetLayerReachesInactiveChildrenAndRefusesUnknownNames) {
    engine::Layers::SetName(9, "Helicopter");
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root->transform());
    auto* grandChild = engine::GameObject::Create("GrandChild", child->transform());
    // An inactive child in the middle shows that the walk neither skips it nor stops there:
    // GrandChild is reached only through it.
    child->SetActive(false);
    GlobalFunctions::SetLayerAllChildren(*root->transform(), "Helicopter");
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(child->layer(), 9);
    EXPECT_EQ(grandChild->layer(), 9);

    GlobalFunctions::SetLayerAllChildren(*root->transform(), "NoSuchLayer");
    EXPECT_EQ(root->layer(), 9);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "NoSuchLayer"));
}

TEST_F(SceneHelpers, DestroyAllChildrenLeavesTheParent) {
    auto* parent = engine::GameObject::Create("Marks");
    std::vector<engine::Ref<engine::GameObject>> children;
    // A Ref reads as false once its object is destroyed, so the children can be checked afterwards
    // where raw pointers would dangle.
    for (const char* name : {"A", "B", "C"}) children.emplace_back(engine::GameObject::Create(name, parent->transform()));
    GlobalFunctions::DestroyAllChildren(*parent->transform());
    // A frame has to run first, as destruction takes effect at its end.
    Step();
    for (const auto& child : children) EXPECT_FALSE(child);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(parent));
}

TEST_F(SceneHelpers, CheckAngleMeasuresFromTheTargetsForward) {
    auto* target = engine::GameObject::Create("Target");
    auto* from = engine::GameObject::Create("From");
    from->transform()->SetPosition({5, 3, 0});  // to the right of a target facing +z
    // The angle reads about 270, not 90, which is what GetAngleYBetweenVectors gives going from +x
    // to +z.
    EXPECT_TRUE(GlobalFunctions::CheckAngle(*from->transform(), *target->transform(), {260.0f, 280.0f}));
    EXPECT_FALSE(GlobalFunctions::CheckAngle(*from->transform(), *target->transform(), {80.0f, 100.0f}));
}

}  // namespace
