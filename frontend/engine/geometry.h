// Building geometry: rounded boxes, borders and quads.
#pragma once

#include "frontend/engine/element.h"

namespace docengine {

// Background and border of a box of the given size with per-corner radii (top-left,
// top-right, bottom-right, bottom-left) and per-side border widths and colours.
void GenerateBoxGeometry(GeometryBatch& out, Vector2f size, const float border[4], const float radius[4],
                         Colourb background, const Colourb border_colour[4]);
void AppendQuad(GeometryBatch& out, Vector2f origin, Vector2f size, Colourb colour, Vector2f uv0 = {0, 0},
                Vector2f uv1 = {1, 1});
Colourb ApplyOpacity(Colourb c, float opacity);

}  // namespace docengine
