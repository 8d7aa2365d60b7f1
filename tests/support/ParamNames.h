#pragma once
// Readable names for parameterised cases: "routine, object destroyed" becomes
// "routine_object_destroyed", so a failing case says which one it is.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace heli::test {

inline std::string CaseName(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "unnamed" : out;
}

// For INSTANTIATE_TEST_SUITE_P over cases that carry a `name`.
struct ByCaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return CaseName(info.param.name);
    }
};

}  // namespace heli::test
