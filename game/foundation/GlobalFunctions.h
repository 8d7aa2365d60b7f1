#pragma once
// Price rounding, time and number texts, angle and geometry helpers and child-object helpers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/text/Culture.h"

namespace engine {
class Transform;
}

namespace game {

struct GlobalFunctions {
    // Prices go up to a step and keep a floor; c(x) is the ceiling of x. Out-of-range results
    // stick at the int limits, a NaN price counts as 0.
    static int GetRoundedPrice10(float price);         // c(p / 10) * 10, at least 40
    static int GetRoundedPrice10Minus10(float price);  // c(p / 10) * 10 - 10, at least 40
    static int GetRoundedPrice(float price);           // c(p / 100) * 100 - 10, at least 90
    static int GetRoundedPrice50(float price);         // c(p / 50) * 50 - 1, at least 50
    static int GetRoundedPrice100(float price);        // c(p / 100) * 100, at least 100
    static int GetRoundedPrice5Minus1(float price);    // c(p / 5) * 5 - 1, or 4 below 5
    static int GetRoundedPrice1(float price);          // nearest, halves to even

    // "hh:mm:ss" with whole hours (not wrapped at a day); "00:00:00" below one second.
    static std::string GetFormattedTimeStringHHMMSS(float seconds);
    // "mm:ss" with whole minutes; negative and NaN times read as 0.
    static std::string GetFormattedTimeString(float seconds);

    // "Player ???" for an empty id; else the localised "LeaderBoard_UI_Player_Hash" text, " #"
    // and CRC32(id) % 100000 as five digits.
    static std::string GetPseudoName(std::string_view userId);
    // Standard CRC-32 (as zlib computes it) of the text's bytes; 0 for empty text.
    static uint32_t CRC32(std::string_view text);

    // Up to 1000 the value without decimals; above, the mantissa with one decimal and K, M, B,
    // T or Q per three digits (the mantissa alone beyond Q). The culture gives the separator.
    static std::string NumberToExponent(float value, const engine::Culture& culture);
    // The same in the device's culture.
    static std::string NumberToExponent(float value);

    // `count` positions `spacing` apart, centred on 0.
    static std::vector<float> GetXPositions(int count, float spacing);

    // Into -180..180 by whole turns (180 and -180 stay as they are).
    static float NormalizeAngle(float angle);
    static engine::Vector3 NormalizeAngles(const engine::Vector3& angles);
    // Signed angle from a to b about the vertical axis, both flattened to the ground, in 0..360.
    static float GetAngleYBetweenVectors(engine::Vector3 a, engine::Vector3 b);
    // Whether GetAngleYBetweenVectors(from's position - target's position, target's forward)
    // lies within range.x..range.y.
    static bool CheckAngle(const engine::Transform& from, const engine::Transform& target, engine::Vector2 range);
    static engine::Vector3 RotatePointAroundYAxis(const engine::Vector3& point, float degrees);
    static engine::Vector3 RotatePointAroundPoint(const engine::Vector3& point, const engine::Vector3& centre,
                                                  float degrees);

    // Root and every object under it, inactive ones included, get the named layer. An unknown
    // layer name is logged and changes nothing.
    static void SetLayerAllChildren(engine::Transform& root, std::string_view layerName);
    // Destroys the objects of all children, from the last child to the first.
    static void DestroyAllChildren(engine::Transform& parent);
    // Editor-only debug drawing of an arc; headless there is nothing to draw.
    static void DrawArc(const engine::Vector3& /*centre*/, const engine::Vector3& /*forward*/, float /*angle*/,
                        float /*radius*/) {}
};

}  // namespace game
