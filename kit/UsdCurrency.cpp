/*
 * Downloads a text table of currency rates and converts prices to dollars from it. Initialize
 * clears old state and starts LoadRates, which asks each mirror in turn and gives the first good
 * body to ParseRate. ParseRate fills UsdConversionRate, and GetFrom reads it.
 */
#include "kit/UsdCurrency.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "kit/Analytics.h"
#include "kit/Routines.h"

namespace quorvel {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Dropped(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == '"' || c == ',' || c == '-';
}

}  // namespace

void UsdCurrency::Initialize() {
    // Must come before the list is replaced: a suspended LoadRates is still iterating over
    // UsdRateUris.
    Reset();
    UsdRateUris = Analytics::Settings.UsdRateUris;
    _routine = Routines::Run(LoadRates());
}

void UsdCurrency::Reset() {
    // Stop would create a runner if there were none, so the runner is checked first.
    if (_routine.Valid() && Routines::runner) Routines::Stop(_routine);
    _routine = {};
    UsdConversionRate.clear();
}

// An unknown code gives 0, the same as an empty table.
float UsdCurrency::GetFrom(float value, std::string_view isoCode) {
    auto it = UsdConversionRate.find(Lower(isoCode));
    return it == UsdConversionRate.end() ? 0.0f : value * it->second;
}

engine::Routine UsdCurrency::LoadRates() {
    // Pass after pass over the mirrors until one answers; a loop, so waiting never nests.
    for (;;) {
        for (const std::string& uri : UsdRateUris) {
            auto op = engine::Runtime::Current().System<engine::HttpClient>().Send(engine::HttpRequest::Get(uri));
            co_await op;
            const engine::HttpResponse& r = op->Result();
            // The first 2xx answer ends the routine, even if its body yields no rates.
            if (r.error == engine::HttpError::None && r.status >= 200 && r.status <= 299) {
                ParseRate(r.body);
                co_return;
            }
        }
        co_await engine::WaitForSecondsRealtime(RETRY_TIME);
    }
}

// Works line by line, not as a JSON parser, so it expects one entry per line. For example, `"EUR":
// 0.8,` is stripped to `EUR:0.8` and stored as "eur" -> 1 / 0.8 = 1.25, so GetFrom(10, "EUR")
// gives 12.5.
void UsdCurrency::ParseRate(std::string_view json) {
    size_t start = 0;
    while (start <= json.size()) {
        size_t end = json.find('\n', start);
        if (end == std::string_view::npos) end = json.size();
        std::string line;
        for (char c : json.substr(start, end - start)) {
            if (!Dropped(c)) line.push_back(c);
        }
        start = end + 1;
        const size_t colon = line.find(':');
        // Lines with no colon, or more than one, are not a single code and number.
        if (colon == std::string::npos || line.find(':', colon + 1) != std::string::npos) continue;
        const std::string_view code(line.data(), colon);
        const std::string_view number(line.data() + colon + 1, line.size() - colon - 1);
        if (number.empty()) continue;
        float units = 0.0f;
        // from_chars stops at the first character it cannot read; comparing `at` with the end
        // rejects text such as `1.5x`.
        auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), units);
        // Units per dollar must be a finite number above 0, or the rate is no rate.
        if (error != std::errc() || at != number.data() + number.size() || !std::isfinite(units) || units <= 0.0f) continue;
        const float rate = 1.0f / units;
        // A tiny `units` can overflow the reciprocal to infinity.
        if (!std::isfinite(rate) || rate <= 0.0f) continue;
        UsdConversionRate[Lower(code)] = rate;
    }
}

}  // namespace quorvel
