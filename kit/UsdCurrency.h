#pragma once
// Prices in any store currency turned into US dollars, from a public table of dollar rates
// downloaded at start from the first of two mirrors that answers (2xx only; TLS verified),
// tried again every RETRY_TIME seconds of real time until one does. Every conversion is 0
// until then.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace quorvel {

class UsdCurrency {
public:
    static constexpr float RETRY_TIME = 30.0f;

    // From AnalyticsSettings.UsdRateUris at Initialize.
    static inline std::vector<std::string> UsdRateUris;
    // Lower-case ISO code -> US dollars per one unit of that currency.
    static inline std::map<std::string, float> UsdConversionRate;

    // Starts LoadRates on the kit's routine runner, from an empty table.
    static void Initialize();
    // Stops the download and empties the table.
    static void Reset();
    static float GetFrom(float value, std::string_view isoCode);
    static engine::Routine LoadRates();
    // Entries that are not finite numbers above 0 are skipped; a bad line never stops the rest.
    static void ParseRate(std::string_view json);

private:
    static inline engine::RoutineHandle _routine;
};

}  // namespace quorvel
