#pragma once
// Base of the designer assets whose values come from a design sheet (enemy, weapon and
// helicopter upgrade configurations). Only the designers' import tooling uses it.
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class SheetConfig : public engine::DataAsset {
public:
    std::string SheetName;
    std::string SheetId;

    // Copies the flat sheet columns into the structured fields; nothing here.
    virtual void Arrange() {}

    void Fields(engine::FieldVisitor& v) override {
        v("SheetName", SheetName);
        v("SheetId", SheetId);
    }
};

}  // namespace game
