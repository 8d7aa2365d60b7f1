#pragma once
// The usual shape of a pass: for each row y of the destination, shade(y, in, out) gets the
// source read on the destination's grid (4 floats a texel, see GridSampler) and fills `out`
// with the row's RGBA, which is then stored.
#include <memory_resource>
#include <vector>

#include "engine/render/GridSampler.h"
#include "engine/render/Texture.h"

namespace engine {

template <class Shade>
void ShadeRows(const Texture& source, Texture& destination, Shade&& shade,
               GridSampler::Filter filter = GridSampler::Filter::Texture) {
    GridSampler rows(source, destination.width(), destination.height(), filter);
    std::pmr::vector<float> out(4 * static_cast<size_t>(destination.width()), GridSampler::Buffers());
    for (int y = 0; y < destination.height(); ++y) {
        shade(y, rows.Row(y), out.data());
        destination.StoreRow(y, out.data());
    }
}

}  // namespace engine
