// Row passes on bytes in fixed point, and the samplers' fixed-point and single-channel rows:
// each within a step of the float arithmetic it stands for, exact where it promises (copies,
// the float forms for values fixed point cannot hold), on rows long enough for the vector
// loops and with tails left over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/render/GridSampler.h"
#include "engine/render/TexelRows.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// 37 is 2x16+5, 4x8+5 and 9x4+1, so each loop width leaves texels over.
constexpr int kTexels = 37;  // vector loops of 4, 8 and 16 texels, and a tail
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class TexelRowsTest : public heli::test::EngineTest {
protected:
    // A row of varied texels, the same every run.
    static std::vector<uint8_t> Texels(int n = kTexels, unsigned seed = 7) {
        std::mt19937 random(seed);
        std::vector<uint8_t> row(4 * static_cast<size_t>(n));
        for (auto& b : row) b = static_cast<uint8_t>(random() % 256);
        return row;
    }
    static std::vector<float> Unit(int n, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<float> k(static_cast<size_t>(n));
        for (auto& v : k) v = unit(random);
        return k;
    }
    // Every channel within `steps` of `want`, alpha as it was.
    static void ExpectNear(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, int steps) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], want[i], steps) << "byte " << i;
    }
    static uint8_t Byte(float v) { return Texture::ToByte(v); }
    static float Unit(uint8_t b) { return Texture::ToFloat(b); }
};

TEST_F(TexelRowsTest, ManyValuesToBytesAsOneByOne) {
    // The hand-picked values sit on rounding ties such as 1.5/255, lie outside 0 to 1, or are not
    // finite. With 40 random ones they make 57, enough for vector loops and a tail, and the
    // one-value form decides what is right.
    std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 254.5f / 255.0f,
                                 -1e-30f, 1e30f, -1e30f, kNaN, std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), -40000.0f, 0.25f, 0.75f, 1.0001f};
    const std::vector<float> more = Unit(40, 3);
    values.insert(values.end(), more.begin(), more.end());
    std::vector<uint8_t> bytes(values.size());
    Texture::ToBytes(values.data(), bytes.data(), values.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(bytes[i], Texture::ToByte(values[i])) << values[i];
}

TEST_F(TexelRowsTest, ScaleAndMixStayWithinAStepOfTheirFloats) {
    const std::vector<uint8_t> in = Texels();
    const Vector4 tint(0.2f, 0.7f, 1.0f, 1.0f);
    struct Case {
        const char* what;
        std::vector<float> k;
        int steps;  // 0: exact
    };
    std::vector<float> ones(kTexels, 1.0f), zeros(kTexels, 0.0f), beyond = Unit(kTexels, 5), withNaN = Unit(kTexels, 6);
    // One such factor is enough: zero steps is asked of the whole row, so the 36 texels with
    // ordinary factors must match the float arithmetic too.
    beyond[30] = 1.3f;
    withNaN[3] = kNaN;
    const Case cases[] = {
        {"fractions", Unit(kTexels, 4), 1},
        {"all one", ones, 0},
        {"all zero", zeros, 0},
        {"a factor beyond one: floats", beyond, 0},
        {"NaN: floats", withNaN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> scaled(in.size()), mixed(in.size()), wantScaled(in.size()), wantMixed(in.size());
        ScaleRgb(in.data(), c.k.data(), scaled.data(), kTexels);
        MixRgb(in.data(), c.k.data(), tint, mixed.data(), kTexels);
        for (int x = 0; x < kTexels; ++x) {
            const float k = c.k[static_cast<size_t>(x)];
            for (int ch = 0; ch < 3; ++ch) {
                const float p = Unit(in[4 * x + ch]);
                wantScaled[4 * x + ch] = Byte(p * k);
                // Factor 0 keeps the texel and 1 gives the tint. With red 101, a tint of 0.2 (51
                // steps) and factor 0.5 the result is 101 + (51 - 101) * 0.5 = 76.
                wantMixed[4 * x + ch] = Byte(p + (tint[ch] - p) * k);
            }
            // Both passes carry alpha over from the input, so the tint's fourth component has no
            // effect.
            wantScaled[4 * x + 3] = wantMixed[4 * x + 3] = in[4 * x + 3];
        }
        ExpectNear(scaled, wantScaled, c.steps);
        // Mixing by one lands on the colour within a step; by zero it is a copy.
        ExpectNear(mixed, wantMixed, c.what == std::string("all zero") ? 0 : std::max(c.steps, 1));
    }
    // In place.
    std::vector<uint8_t> row = in;
    const std::vector<float> half(kTexels, 0.5f);
    // Source and destination are the same row, so a texel must be read before its result is stored
    // over it.
    ScaleRgb(row.data(), half.data(), row.data(), kTexels);
    for (int x = 0; x < kTexels; ++x) EXPECT_NEAR(row[4 * x], Byte(Unit(in[4 * x]) * 0.5f), 1);
}

TEST_F(TexelRowsTest, AddedGlowStaysWithinAStepAndHoldsAtWhite) {
    const std::vector<uint8_t> in = Texels();
    std::mt19937 random(9);
    std::vector<uint16_t> add(4 * kTexels);
    // Glow is held in 128ths of a byte step, so the largest value, 32640 = 255 * 128, is full
    // white.
    for (auto& a : add) a = static_cast<uint16_t>(random() % 32641);
    for (float k : {0.0f, 0.6f, 1.0f, 2.5f}) {
        SCOPED_TRACE(k);
        std::vector<uint8_t> out(in.size()), want(in.size());
        AddScaledRgb(in.data(), add.data(), k, out.data(), kTexels);
        for (int x = 0; x < kTexels; ++x) {
            // A glow of 12800 is 100 steps; at k = 0.6 it adds 60, so a byte of 250 would go past
            // 255 and has to stop there.
            for (int c = 0; c < 3; ++c)
                want[4 * x + c] = Byte(Unit(in[4 * x + c]) + static_cast<float>(add[4 * x + c]) * (1.0f / (255.0f * 128.0f)) * k);
            want[4 * x + 3] = in[4 * x + 3];
        }
        ExpectNear(out, want, k > 1.0f ? 0 : 1);
    }
}

TEST_F(TexelRowsTest, ColourMatricesStayWithinAStepAndTheIdentityIsACopy) {
    const std::vector<uint8_t> in = Texels();
    struct Case {
        const char* what;
        float m[3][3];
        float offset[3];  // in steps
        int steps;
    };
    // The per-channel case pushes blue past both ends: 1.9 * 50 - 120 = -25 and 1.9 * 255 - 120 =
    // 364.5. The grey weights add up to 1, so white keeps its brightness.
    const Case cases[] = {
        {"identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 0},
        {"mixed", {{1.2f, -0.1f, 0.05f}, {-0.3f, 0.9f, 0.2f}, {0.1f, 0.1f, 1.4f}}, {-20.0f, 12.5f, 3.0f}, 1},
        {"per channel", {{1.08f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1.9f}}, {-9.4f, 60.0f, -120.0f}, 1},
        {"grey", {{0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}}, {0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColourMatrix fixed{};
        ASSERT_TRUE(ToColourMatrix(c.m, c.offset, fixed));
        std::vector<uint8_t> out(in.size()), want(in.size());
        TransformRgb(in.data(), fixed, out.data(), kTexels);
        for (int x = 0; x < kTexels; ++x) {
            for (int i = 0; i < 3; ++i) {
                // Sums in byte steps, the unit of the offset, and divides by 255 once at the end.
                // Red 100 in the per-channel case comes to -9.4 + 108 = 98.6 steps.
                float v = c.offset[i];
                for (int j = 0; j < 3; ++j) v += c.m[i][j] * static_cast<float>(in[4 * x + j]);
                want[4 * x + i] = Byte(v / 255.0f);
            }
            want[4 * x + 3] = in[4 * x + 3];
        }
        ExpectNear(out, want, c.steps);
    }
    // A factor of 300 is more than the fixed-point form accepts, and NaN has no fixed-point value.
    // Both are reported by a false result, so callers must check it before using the matrix.
    const float huge[3][3] = {{300, 0, 0}, {0, 1, 0}, {0, 0, 1}}, none[3] = {0, 0, 0};
    const float notANumber[3][3] = {{kNaN, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ColourMatrix fixed{};
    EXPECT_FALSE(ToColourMatrix(huge, none, fixed));
    EXPECT_FALSE(ToColourMatrix(notANumber, none, fixed));
}

TEST_F(TexelRowsTest, DisplacedReadsFollowBilinearSamplingAndHoldAtTheEdges) {
    // A smooth image (bilinear reads in 128ths of a texel stay within a step) 29 x 11.
    const int w = 29, h = 11;
    Texture image(w, h);
    // Red peaks at 224, green at 200 and blue at 230, so no channel clips and flattens the slope.
    // Blue changes along both axes, so reading it shows mistakes in row as well as column.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, Color(x * 8 / 255.0f, y * 20 / 255.0f, (x * 5 + y * 9) / 255.0f, 1.0f));
    struct Case {
        const char* what;
        float dx, dy;  // texels, the same for the whole row, plus a slow drift along it
    };
    const Case cases[] = {
        {"still", 0.0f, 0.0f}, {"a fraction right and up", 0.4f, -0.3f}, {"whole texels", 2.0f, 1.0f},
        {"past the left edge", -40.0f, 0.2f}, {"past the bottom", 0.3f, -30.0f}, {"past the top right", 35.0f, 20.0f},
    };
    std::vector<float> mx(w), my(w);
    // Displacements are in 128ths of a texel: -40 texels is -5120, well within 16 bits. nx and ny
    // receive the negated values.
    std::vector<int16_t> ox(w), oy(w), nx(w), ny(w);
    std::vector<uint8_t> got(w);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int x = 0; x < w; ++x) {
            // The drift reaches 1.4 texels across the row and gives neighbours different
            // fractions, so one weight used for the whole row would fail.
            mx[static_cast<size_t>(x)] = c.dx + 0.05f * static_cast<float>(x);
            my[static_cast<size_t>(x)] = c.dy - 0.03f * static_cast<float>(x);
        }
        ToDisplacements(mx.data(), ox.data(), nx.data(), w);
        ToDisplacements(my.data(), oy.data(), ny.data(), w);
        for (int x = 0; x < w; ++x) {
            // 0.4 texels is 51.2, stored as 51, with -51 in the negated row.
            EXPECT_EQ(ox[static_cast<size_t>(x)], static_cast<int>(std::nearbyint(mx[static_cast<size_t>(x)] * 128.0f)));
            EXPECT_EQ(nx[static_cast<size_t>(x)], -ox[static_cast<size_t>(x)]);
        }
        for (int y = 0; y < h; ++y)
            for (int channel : {0, 2}) {
                ReadDisplaced(image, channel, y, ox.data(), oy.data(), got.data());
                for (int x = 0; x < w; ++x) {
                    // The expected read uses the rounded displacement, not mx, so this measures
                    // the read alone. The added 0.5 aims at the texel's centre before dividing by
                    // the width.
                    const float u = (static_cast<float>(x) + static_cast<float>(ox[static_cast<size_t>(x)]) / 128.0f + 0.5f) / w;
                    const float v = (static_cast<float>(y) + static_cast<float>(oy[static_cast<size_t>(x)]) / 128.0f + 0.5f) / h;
                    ASSERT_NEAR(got[static_cast<size_t>(x)], Byte(image.SampleChannel(u, v, channel)), 1)
                        << x << "," << y << " channel " << channel;
                }
            }
    }
}

TEST_F(TexelRowsTest, RedAndBlueMergeIntoTheTexels) {
    const std::vector<uint8_t> in = Texels();
    std::vector<uint8_t> red(kTexels), blue(kTexels), out(in.size());
    // Red runs from 0 to 36 and blue from 200 down to 164, so swapped planes or a shifted column
    // cannot pass.
    for (int x = 0; x < kTexels; ++x) {
        red[static_cast<size_t>(x)] = static_cast<uint8_t>(x);
        blue[static_cast<size_t>(x)] = static_cast<uint8_t>(200 - x);
    }
    MergeRedBlue(in.data(), red.data(), blue.data(), out.data(), kTexels);
    for (int x = 0; x < kTexels; ++x) {
        EXPECT_EQ(out[4 * x], x);
        EXPECT_EQ(out[4 * x + 1], in[4 * x + 1]);
        EXPECT_EQ(out[4 * x + 2], 200 - x);
        EXPECT_EQ(out[4 * x + 3], in[4 * x + 3]);
    }
}

TEST_F(TexelRowsTest, SamplerRowsAgreeChannelByChannelAndInFixedPoint) {
    struct Case {
        int sourceW, sourceH, gridW, gridH;
        FilterMode filter;
    };
    const Case cases[] = {
        {13, 7, 13, 7, FilterMode::Bilinear},   // the same grid
        {26, 14, 13, 7, FilterMode::Bilinear},  // half
        {13, 7, 26, 14, FilterMode::Bilinear},  // twice
        {13, 7, 27, 3, FilterMode::Bilinear},   // neither
        {13, 7, 20, 9, FilterMode::Point},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceW) + "x" + std::to_string(c.sourceH) + " to " + std::to_string(c.gridW) + "x" +
                     std::to_string(c.gridH));
        // Smooth, so that reads in 128ths of a texel stay within a step.
        Texture source(c.sourceW, c.sourceH);
        // In the 26x14 source the last texel's alpha would be 125 + 91 + 60 = 276; the min holds
        // it at 255 so that the byte does not wrap.
        for (int y = 0; y < c.sourceH; ++y)
            for (int x = 0; x < c.sourceW; ++x)
                for (int ch = 0; ch < 4; ++ch) source.Row(y)[4 * x + ch] = static_cast<uint8_t>(std::min(255, x * 5 + y * 7 + ch * 20));
        source.SetFilterMode(c.filter);
        // One sampler for each kind of row, so a row kept by one cannot feed or overwrite
        // another's.
        GridSampler rows(source, c.gridW, c.gridH), channels(source, c.gridW, c.gridH), fixed(source, c.gridW, c.gridH);
        for (int y = 0; y < c.gridH; ++y) {
            // Both calls must return the same buffer, or the two pointers would not form a range
            // to copy.
            const std::vector<float> want(rows.Row(y), rows.Row(y) + 4 * c.gridW);
            // Four channels per texel at 128 units per byte step, so 1.0 is 32640 and fits in 16
            // bits.
            const uint16_t* f = fixed.FixedRow(y);
            for (int ch = 0; ch < 4; ++ch) {
                const float* one = channels.ChannelRow(y, ch);
                for (int x = 0; x < c.gridW; ++x) ASSERT_NEAR(one[x], want[static_cast<size_t>(4 * x + ch)], 1e-5f) << x << "," << y;
            }
            for (int i = 0; i < 4 * c.gridW; ++i)
                ASSERT_NEAR(f[i] / 128.0f, want[static_cast<size_t>(i)] * 255.0f, 1.0f) << i << "," << y;
            // The rows it reads are the ones the grid row lies between.
            const auto [first, second] = rows.SourceRowsOf(y);
            const float at = Texture::TexelCoordinate((y + 0.5f) / c.gridH, c.sourceH);
            // Equal heights put grid rows exactly on source rows, so both indices are y. The point
            // case, 7 rows to 9, falls in neither branch.
            if (c.sourceH == c.gridH) {
                EXPECT_EQ(first, y);
                EXPECT_EQ(second, y);
            } else if (c.filter == FilterMode::Bilinear) {
                EXPECT_EQ(first, static_cast<int>(at));
                // The last source row has none after it, so with 7 rows a first of 6 gives a
                // second of 6 as well.
                EXPECT_EQ(second, std::min(first + 1, c.sourceH - 1));
            }
        }
    }
    // A box over a texture of one channel reads as (mean, 0, 0, 1), per channel too.
    Texture red(8, 6, RenderTextureFormat::R8);
    for (int i = 0; i < 48; ++i) red.data()[i] = static_cast<uint8_t>(i * 5);
    GridSampler box(red, 4, 3, GridSampler::Filter::Box), boxChannel(red, 4, 3, GridSampler::Filter::Box);
    const float* b = box.Row(1);
    // Bytes 16, 17, 24 and 25 of the 8-wide texture hold these four values, a mean of 102.5 steps.
    EXPECT_NEAR(b[0], (80 + 85 + 120 + 125) / 4.0f / 255.0f, 1e-6f);  // rows 2 and 3, columns 0 and 1
    EXPECT_EQ(b[1], 0.0f);
    EXPECT_EQ(b[3], 1.0f);
    // A channel row has one float per column, so column x is at [x] and not at [4 * x].
    EXPECT_NEAR(boxChannel.ChannelRow(1, 0)[0], b[0], 1e-6f);
}

}  // namespace
