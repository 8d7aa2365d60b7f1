/*
 * Checks enums declared through macros that also provide their names, values and count. The demo
 * enums mix implicit, negative, hexadecimal, octal and aliased values, so the generated tables
 * have to agree with what the compiler assigns. Part of the checks are static assertions, which
 * fail the build and not the test run, and the others compare the lookups in both directions at
 * run time.
 */
#include "engine/core/Enum.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace demo {

// An enumerator without a value continues from the one before it, even after a negative or
// out-of-order value: Bomb is 4 + 1 = 5 and Flare is -2 + 1 = -1.
ENGINE_ENUM(Weapon, int, Gun, Rocket = 4, Bomb, Mine = -2, Flare, Laser = 0x10);
// 255 is the largest value that the underlying type holds.
ENGINE_ENUM(Small, std::uint8_t, Zero, Max = 255);
ENGINE_ENUM(Aliased, int, First = 1, Second, Primary = First, Last = -0'100);

struct Unit {
    // A separate macro serves enums declared inside a class.
    ENGINE_NESTED_ENUM(State, std::int16_t, Idle, Moving = 7, Dead);
};

// Declared without the macro, as the counterexample for the ReflectedEnum check.
enum class Plain { A, B };

}  // namespace demo

namespace {

using demo::Weapon;

static_assert(engine::ReflectedEnum<Weapon>);
static_assert(engine::ReflectedEnum<demo::Unit::State>);
static_assert(!engine::ReflectedEnum<demo::Plain>);
static_assert(!engine::ReflectedEnum<int>);
// Everything is available at compile time.
static_assert(engine::EnumName(Weapon::Bomb) == "Bomb");
static_assert(engine::EnumFromName<Weapon>("Flare") == Weapon::Flare);
static_assert(engine::EnumCount<Weapon>() == 6);

TEST(Enum, ValuesFollowTheDeclaration) {
    struct Row {
        Weapon value;
        int expected;
        const char* name;
    };
    const Row rows[] = {
        {Weapon::Gun, 0, "Gun"},     {Weapon::Rocket, 4, "Rocket"}, {Weapon::Bomb, 5, "Bomb"},
        {Weapon::Mine, -2, "Mine"},  {Weapon::Flare, -1, "Flare"},  {Weapon::Laser, 16, "Laser"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(static_cast<int>(row.value), row.expected) << row.name;
        EXPECT_EQ(engine::EnumName(row.value), row.name);
        EXPECT_EQ(engine::EnumFromName<Weapon>(row.name), row.value);
    }
}

TEST(Enum, ValuesListsEveryEnumeratorInOrder) {
    const auto values = engine::EnumValues<Weapon>();
    // The order is that of the declaration, not of the values: Mine is -2 and still comes after
    // Bomb.
    const Weapon expected[] = {Weapon::Gun, Weapon::Rocket, Weapon::Bomb, Weapon::Mine, Weapon::Flare, Weapon::Laser};
    ASSERT_EQ(values.size(), std::size(expected));
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], expected[i]) << i;
}

TEST(Enum, NestedAndNarrowUnderlyingTypes) {
    using State = demo::Unit::State;
    EXPECT_EQ(static_cast<int>(State::Dead), 8);
    EXPECT_EQ(engine::EnumName(State::Moving), "Moving");
    EXPECT_EQ(engine::EnumFromName<State>("Idle"), State::Idle);
    EXPECT_EQ(static_cast<int>(demo::Small::Max), 255);
    EXPECT_EQ(engine::EnumName(demo::Small::Max), "Max");
}

TEST(Enum, AliasesAndUnnamedValues) {
    using demo::Aliased;
    EXPECT_EQ(static_cast<int>(Aliased::Primary), 1);
    EXPECT_EQ(static_cast<int>(Aliased::Last), -64);  // octal literal with a digit separator
    EXPECT_EQ(engine::EnumName(Aliased::Primary), "First");  // the first name wins
    // Both names lead to the same value, although only First comes back from it.
    EXPECT_EQ(engine::EnumFromName<Aliased>("Primary"), Aliased::First);
    // Counts names and not distinct values, so the alias Primary has an entry of its own.
    EXPECT_EQ(engine::EnumValues<Aliased>().size(), 4u);

    // 3 falls in the gap between Gun at 0 and Rocket at 4.
    EXPECT_EQ(engine::EnumName(static_cast<Weapon>(3)), "");
    EXPECT_FALSE(engine::EnumIsDefined(static_cast<Weapon>(3)));
    EXPECT_EQ(engine::EnumFromName<Weapon>("gun"), std::nullopt);  // case-sensitive
    // An undefined value has the empty name, but the empty name must not lead back to any value.
    EXPECT_EQ(engine::EnumFromName<Weapon>(""), std::nullopt);
}

}  // namespace
