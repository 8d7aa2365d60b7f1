#pragma once
// Component-wise closeness of vectors, each component within tol of the wanted one.
#include <gtest/gtest.h>

#include "engine/math/Types.h"

namespace heli::test {

inline void ExpectNear(const engine::Vector2& got, const engine::Vector2& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

inline void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace heli::test
