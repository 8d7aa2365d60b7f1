#pragma once
// One paid ad impression, copied by value wherever it goes.
#include <map>
#include <string>

#include "engine/net/Decimal.h"
#include "kit/AdType.h"

namespace quorvel {

struct AdRevenueData {
    engine::Decimal AdRevenue;
    std::string Currency;
    quorvel::AdType AdType{};
    std::string AdNetwork;
    std::string AdUnitId;
    std::string AdUnitName;
    std::string AdPlacementId;
    std::string Placement;
    std::string Precision;
    std::string RevenuePrecision;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::map<std::string, std::string> Payload;

    AdRevenueData() = default;
    // A revenue that is not a finite number counts as 0.
    AdRevenueData(double adRevenue, std::string currency);
    AdRevenueData(engine::Decimal adRevenue, std::string currency);

    static double GetFiniteDoubleOrDefault(double value, double fallback);
    // "{revenue} {currency} revenue from {placement}": no ids, safe for logs.
    std::string ToString() const;
};

}  // namespace quorvel
