/*
 * Translates between layer names and masks through the project's layer table.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/Layers.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) { return Layers::Find(name); }

std::string LayerMask::LayerToName(int layer) { return Layers::Name(layer); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    // The sign check keeps -1, an unknown name, out of the shift. Layers 0 and 3 give 9.
    for (std::string_view n : names)
        if (int layer = Layers::Find(n); layer >= 0) bits |= 1u << layer;
    return FromBits(bits);
}

}  // namespace engine
