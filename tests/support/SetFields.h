#pragma once
// Reads editor fields from JSON text into a component or record, as a scene file would set
// them; every problem fails the test.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"

namespace heli::test {

template <class C>
void SetFields(C& target, std::string_view json) {
    std::vector<engine::AssetError> errors;
    engine::JsonFieldReader reader("test", errors);
    reader.Read(engine::Json::parse(json), "", "test", [&](engine::FieldVisitor& v) { target.Fields(v); });
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
}

}  // namespace heli::test
