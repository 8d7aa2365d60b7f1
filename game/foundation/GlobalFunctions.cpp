/*
 * Turns numbers into prices and display texts, and does small angle, layout and hierarchy jobs.
 * The stepped prices share Stepped and then apply their own floor, while both time texts take
 * their seconds from WholeSeconds. No state is kept here, but the pseudo name depends on the
 * current localisation and the short NumberToExponent on the device's culture. SetLayerAllChildren
 * and DestroyAllChildren are the two that change scene objects.
 */
#include "game/foundation/GlobalFunctions.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/NumberFormat.h"
#include "game/foundation/Saturating.h"

namespace game {

namespace {

// c(price / step) * step + offset, without overflow.
int Stepped(float price, float step, int offset) {
    // Price 101 with step 100 and offset -10 gives 2 steps, so 2 * 100 - 10 = 190. The product is
    // formed in 64 bits and clamped only at the end. The step is cast to an integer, so it must be
    // a whole number.
    const int64_t steps = engine::Mathf::CeilToInt(price / step);
    return SaturateToInt(steps * static_cast<int64_t>(step) + offset);
}

// Whole seconds, truncated; NaN and negative times count as 0.
int WholeSeconds(float seconds) { return std::max(0, engine::Mathf::SafeToInt(seconds)); }

void SetLayerRecursive(engine::Transform& t, int layer) {
    t.gameObject()->SetLayer(layer);
    for (engine::Transform* child : t.children()) SetLayerRecursive(*child, layer);
}

}  // namespace

int GlobalFunctions::GetRoundedPrice10(float price) { return std::max(Stepped(price, 10.0f, 0), 40); }
int GlobalFunctions::GetRoundedPrice10Minus10(float price) { return std::max(Stepped(price, 10.0f, -10), 40); }
int GlobalFunctions::GetRoundedPrice(float price) { return std::max(Stepped(price, 100.0f, -10), 90); }
// The floor also lifts the first step: price 50 gives 49 and is raised to 50, while 51 gives 99.
int GlobalFunctions::GetRoundedPrice50(float price) { return std::max(Stepped(price, 50.0f, -1), 50); }
int GlobalFunctions::GetRoundedPrice100(float price) { return std::max(Stepped(price, 100.0f, 0), 100); }

int GlobalFunctions::GetRoundedPrice5Minus1(float price) {
    const int result = Stepped(price, 5.0f, -1);
    // Results are one below a multiple of 5, so this catches 4 and the negative ones: price 0
    // gives -1 and returns 4, price 7 gives 9.
    return result < 5 ? 4 : result;
}

int GlobalFunctions::GetRoundedPrice1(float price) { return engine::Mathf::RoundToInt(price); }

std::string GlobalFunctions::GetFormattedTimeStringHHMMSS(float seconds) {
    // Written as a negated test so that NaN, which fails each comparison, also ends here.
    if (!(seconds >= 1.0f)) return "00:00:00";
    const int total = WholeSeconds(seconds);
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05".
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total % 3600 / 60, total % 60);
}

std::string GlobalFunctions::GetFormattedTimeString(float seconds) {
    const int total = WholeSeconds(seconds);
    // Minutes are not wrapped at an hour: 3725 seconds read "62:05".
    return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

std::string GlobalFunctions::GetPseudoName(std::string_view userId) {
    if (userId.empty()) return "Player ???";
    // The remainder is at most 99999 and is padded, so 42 shows as 00042. The same id gets the
    // same number each time, but different ids can share one, so it is no unique key.
    return fmt::format("{} #{:05}", engine::Localization::Get("LeaderBoard_UI_Player_Hash"), CRC32(userId) % 100000u);
}

uint32_t GlobalFunctions::CRC32(std::string_view text) {
    if (text.empty()) return 0;
    return static_cast<uint32_t>(
        crc32_z(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<z_size_t>(text.size())));
}

// Negative values of any size take the plain branch, since they are below 1000.
std::string GlobalFunctions::NumberToExponent(float value, const engine::Culture& culture) {
    // NaN and infinities have no exponent: they print as themselves.
    if (!std::isfinite(value) || value <= 1000.0f) return engine::FormatNumber(value, "F0", culture);
    // The exponent in double: a float just below a power of ten must not round up to it.
    const int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(std::fabs(value)))));
    // Rounds the exponent down to a multiple of three. For 12345 the exponent is 4 and the scale
    // 3, so the mantissa is 12.345, the index 0 and the text "12.3K" with a point as separator.
    const int scale = exponent - exponent % 3;
    const float mantissa = value / static_cast<float>(std::pow(10.0, scale));
    static constexpr const char* suffixes[] = {"K", "M", "B", "T", "Q"};
    const int index = (exponent - 3) / 3;
    std::string text = engine::FormatNumber(mantissa, "F1", culture);
    // From 1e18 on the index is 5 or more and would run past the table, so no suffix is added.
    if (index >= 0 && index < 5) text += suffixes[index];
    return text;
}

std::string GlobalFunctions::NumberToExponent(float value) {
    return NumberToExponent(value, engine::Culture::ByName(engine::Device::CultureName()));
}

std::vector<float> GlobalFunctions::GetXPositions(int count, float spacing) {
    std::vector<float> positions;
    if (count <= 0) return positions;
    positions.reserve(static_cast<size_t>(count));
    // Half the full width, so the row is centred: 3 positions 2 apart give -2, 0 and 2.
    const float half = static_cast<float>(count - 1) * spacing / 2.0f;
    for (int i = 0; i < count; ++i) positions.push_back(static_cast<float>(i) * spacing - half);
    return positions;
}

float GlobalFunctions::NormalizeAngle(float angle) {
    if (!std::isfinite(angle)) return angle;
    // fmod is exact, so this equals stepping by 360, and it ends for angles far beyond
    // where a float step of 360 no longer changes the value.
    if (angle > 180.0f || angle < -180.0f) angle = std::fmod(angle, 360.0f);
    // The angle is now between -360 and 360, so one turn is enough: 270 becomes -90 and -270
    // becomes 90.
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}

engine::Vector3 GlobalFunctions::NormalizeAngles(const engine::Vector3& angles) {
    return {NormalizeAngle(angles.x), NormalizeAngle(angles.y), NormalizeAngle(angles.z)};
}

float GlobalFunctions::GetAngleYBetweenVectors(engine::Vector3 a, engine::Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    const float angle = engine::SignedAngle(engine::Normalized(a), engine::Normalized(b), engine::Vec3::up);
    // Moves the signed angle into the positive range: -90 becomes 270, and 90 becomes 450 and
    // wraps back to 90.
    return std::fmod(angle + 360.0f, 360.0f);
}

bool GlobalFunctions::CheckAngle(const engine::Transform& from, const engine::Transform& target,
                                 engine::Vector2 range) {
    // The first vector runs from the target to `from`, so 0 means `from` stands straight ahead of
    // the target. The range does not wrap: a sector across 0 needs two calls, and x above y
    // matches nothing.
    const float angle = GetAngleYBetweenVectors(from.position() - target.position(), target.forward());
    return angle >= range.x && angle <= range.y;
}

engine::Vector3 GlobalFunctions::RotatePointAroundYAxis(const engine::Vector3& point, float degrees) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Height is kept. At 90 degrees the point (0, 0, 1) goes to (1, 0, 0), and (1, 0, 0) goes to
    // (0, 0, -1).
    return {point.x * c + point.z * s, point.y, point.z * c - point.x * s};
}

engine::Vector3 GlobalFunctions::RotatePointAroundPoint(const engine::Vector3& point, const engine::Vector3& centre,
                                                        float degrees) {
    // Rotates the offset from the centre, then adds the centre back, so the distance to it is
    // kept.
    return centre + RotatePointAroundYAxis(point - centre, degrees);
}

void GlobalFunctions::SetLayerAllChildren(engine::Transform& root, std::string_view layerName) {
    // Looked up once before the recursion, so a bad name is caught before any object has changed.
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        engine::Log::Errorf("SetLayerAllChildren: no layer named \"{}\"", layerName);
        return;
    }
    SetLayerRecursive(root, layer);
}

void GlobalFunctions::DestroyAllChildren(engine::Transform& parent) {
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
    // once.
    for (int i = parent.childCount() - 1; i >= 0; --i) {
        if (engine::Transform* child = parent.GetChild(i)) engine::Object::Destroy(child->gameObject());
    }
}

}  // namespace game
