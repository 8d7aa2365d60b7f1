/*
 * Builds the one-line state text; the unsigned cast shows the reasons as plain bits, so 5 prints
 * as 101.
 */
#include "kit/AdsState.h"

#include <fmt/format.h>

namespace quorvel {

std::string AdsState::ToString() const {
    return fmt::format("time = {} | pause time = {} | inter time = {} | inter cd = {} | no ads = {:b}", Time,
                       LastPausedTime, LastInterstitialTime, InterstitialCooldown, static_cast<unsigned>(NoAdsReasons));
}

}  // namespace quorvel
