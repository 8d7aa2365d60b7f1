/*
 * Checked setters for the shared clock settings; a refused value is logged and the old one stays.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    // Zero is allowed and stops scaled time.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Errorf("Time scale must be a finite value of 0 or more (got {})", scale);
        return;
    }
    s.timeScale = scale;
}

void Time::SetFixedDeltaTime(float dt) {
    // Zero is refused here. NaN compares false with everything, so only isfinite catches it.
    if (!std::isfinite(dt) || dt <= 0) {
        Log::Errorf("Fixed delta time must be positive (got {})", dt);
        return;
    }
    s.fixedDeltaTime = dt;
}

void Time::SetMaximumDeltaTime(float dt) {
    if (!std::isfinite(dt) || dt <= 0) {
        Log::Errorf("Maximum delta time must be positive (got {})", dt);
        return;
    }
    s.maximumDeltaTime = dt;
}

}  // namespace engine
