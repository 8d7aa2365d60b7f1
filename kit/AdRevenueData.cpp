/*
 * Builds revenue records from a double or a Decimal and formats them as one log line; both
 * constructors leave the remaining text fields empty and the payload without entries.
 */
#include "kit/AdRevenueData.h"

#include <cmath>

#include <fmt/format.h>

namespace quorvel {

AdRevenueData::AdRevenueData(double adRevenue, std::string currency)
    : AdRevenue(engine::Decimal::FromDouble(GetFiniteDoubleOrDefault(adRevenue, 0.0))), Currency(std::move(currency)) {}

AdRevenueData::AdRevenueData(engine::Decimal adRevenue, std::string currency)
    : AdRevenue(std::move(adRevenue)), Currency(std::move(currency)) {}

double AdRevenueData::GetFiniteDoubleOrDefault(double value, double fallback) {
    // NaN and both infinities give the fallback.
    return std::isfinite(value) ? value : fallback;
}

std::string AdRevenueData::ToString() const {
    return fmt::format("{} {} revenue from {}", AdRevenue.ToString(), Currency, Placement);
}

}  // namespace quorvel
