/*
 * Pins down the project-wide table of layer names and the LayerMask value type built on top of it.
 * The fixture resets the table and names slots 8, 9 and 31 before each of its tests, then resets
 * it again, because the table is static and would carry names into later tests. Lookups go through
 * LayerMask and through the scene loader's ResolveLayer, which must agree on the same indices. The
 * mask's own bit arithmetic needs no table and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

class LayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layers::ResetToDefaults();
        // A failed ASSERT in SetUp skips the test body, so no test runs against a half-filled
        // table.
        ASSERT_TRUE(Layers::SetName(8, "Enemy"));
        ASSERT_TRUE(Layers::SetName(9, "Player"));
        ASSERT_TRUE(Layers::SetName(31, "Last"));
    }
    void TearDown() override { Layers::ResetToDefaults(); }
    LogCapture log;
};

TEST_F(LayersTest, NamesAndIndicesMapBothWays) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {{"Default", 0},  {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
                          {"Enemy", 8},    {"Player", 9},        {"Last", 31},          {"", -1},    {"Nope", -1},
                          {"default", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        // Rows with -1 stand for names that are not found, so they have no index to map back;
        // "default" is one of them because case matters.
        if (c.layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    for (int unnamed : {3, 6, 7, 10, 30}) EXPECT_EQ(LayerMask::LayerToName(unnamed), "") << unnamed;
    for (int outside : {-1, 32, 1000}) EXPECT_EQ(LayerMask::LayerToName(outside), "") << outside;
}

TEST_F(LayersTest, GetMaskSetsTheBitsOfKnownNamesOnly) {
    struct Case {
        LayerMask mask;
        int bits;
    };
    // Enemy and Player give 256 + 512 = 768; an unknown name adds no bit, and UI given twice is
    // still 32 because bits are combined, not summed. Bit 31 is shifted as unsigned and then cast,
    // as it is the sign bit of an int.
    const Case cases[] = {
        {LayerMask::GetMask("Default"), 1},
        {LayerMask::GetMask("Enemy", "Player"), (1 << 8) | (1 << 9)},
        {LayerMask::GetMask("Enemy", "Unknown", "Water"), (1 << 8) | (1 << 4)},
        {LayerMask::GetMask("Last"), static_cast<int>(1u << 31)},
        {LayerMask::GetMask({"UI", "UI"}), 1 << 5},
        {LayerMask::GetMask(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mask.value(), c.bits);
}

TEST_F(LayersTest, BuiltInLayersKeepTheirNamesAndIndicesAreChecked) {
    EXPECT_FALSE(Layers::SetName(2, "Mine"));
    EXPECT_FALSE(Layers::SetName(32, "TooFar"));
    EXPECT_FALSE(Layers::SetName(-1, "TooNear"));
    // One error for each of the three refused calls above.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_TRUE(Layers::SetName(3, "Three"));  // the empty built-in slot is the project's
    EXPECT_EQ(LayerMask::NameToLayer("Three"), 3);
    Layers::ResetToDefaults();
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
}

TEST_F(LayersTest, SceneFilesResolveLayerNamesThroughTheTable) {
    EXPECT_EQ(FieldVisitor::ResolveLayer("Enemy"), 8);
    EXPECT_EQ(FieldVisitor::ResolveLayer("Water"), 4);
    EXPECT_EQ(FieldVisitor::ResolveLayer("Nope"), -1);
}

TEST(LayerMaskTest, MaskValueType) {
    static_assert(LayerMask::Everything.Contains(0) && LayerMask::Everything.Contains(31));
    static_assert(!LayerMask::None.Contains(0));
    static_assert(!LayerMask::DefaultRaycastLayers.Contains(2) && LayerMask::DefaultRaycastLayers.Contains(3));
    // Layer 5 is 1 << 5 = 32, while index 32 lies past the last bit and yields an empty mask
    // instead of an invalid shift.
    static_assert(LayerMask::Layer(5).value() == 32 && LayerMask::Layer(32) == LayerMask::None);
    // A plain int joins a mask through conversion: 8 | 256 = 264.
    const LayerMask m = (1 << 3) | LayerMask::Layer(8);
    EXPECT_TRUE(m.Contains(3));
    EXPECT_TRUE(m.Contains(8));
    EXPECT_FALSE(m.Contains(4));
    EXPECT_FALSE(m.Contains(-1));
    EXPECT_FALSE(m.Contains(32));
    EXPECT_EQ((~m).Contains(3), false);
    EXPECT_EQ((m & LayerMask::Layer(8)), LayerMask::Layer(8));
    EXPECT_EQ(LayerMask::Everything.value(), -1);
    // Editor fields and masks convert both ways.
    const LayerMaskField field = m;
    EXPECT_EQ(field.value, m.value());
    const LayerMask back = field;
    EXPECT_EQ(back, m);
}

}  // namespace
