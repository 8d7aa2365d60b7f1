#pragma once
// Base of the named art references (clips, sprites, materials, particle and decal templates):
// the engine keeps no art, only a name and the few properties the game reads. The name is
// the file's name unless the file gives "name".
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class ArtAsset : public DataAsset {
public:
    void Fields(FieldVisitor& v) override { v("name", _artName); }

protected:
    void OnEnable() override {
        if (!_artName.empty()) SetName(_artName);
    }

private:
    std::string _artName;
};

}  // namespace engine
