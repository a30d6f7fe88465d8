#pragma once

#include <cstdint>
#include <vector>

#include "platform/render_data/MeshRenderer.h"

namespace render {

// The surface patterns drawn from images (every ProceduralTexture after Stripes), made by
// code when the renderer starts, so the game downloads none. Each image is square, repeats
// seamlessly and covers kPatternWorldSize world units; a texel holds a brightness factor
// for the shape's colour, 0..2 as 0..255, averaging 1 so a surface keeps its colour overall.
inline constexpr int kPatternPixels = 256;
inline constexpr float kPatternWorldSize = 2.f;
inline constexpr int kPatternCount = 7;

// Layer of `texture` in the renderer's texture array; -1 when it draws from no image.
int patternLayer(platform::ProceduralTexture texture);

// The factor of texel (x, y) before the image is scaled to average 1. Defined for every x and
// y and the same one image on, which is what lets the image repeat without a seam.
float patternFactor(platform::ProceduralTexture texture, int x, int y);

// kPatternPixels^2 factors, row by row.
std::vector<std::uint8_t> buildPattern(platform::ProceduralTexture texture);

}  // namespace render
