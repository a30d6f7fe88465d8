/*
 * Computes the brightness images that the mesh shader multiplies into a surface's colour.
 * patternFactor turns a pixel into coordinates from 0 to 1 and passes them to one function per
 * pattern, which combines regular cells with noise built up from an integer hash. buildPattern
 * does this for a whole image, rescales it and packs it into bytes. The images are laid side by
 * side, so cell counts and wave counts are whole numbers and cell indices are wrapped before they
 * are hashed; a change that breaks this shows as a seam. Nothing is stored between calls, and the
 * same input gives the same image.
 */
#include "render/SurfacePatterns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {
namespace {

using platform::ProceduralTexture;

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// The remainder of a negative number is negative in C++, hence the second step: -1 with period 5
// gives -1, then 4.
int wrap(int i, int period) {
    return ((i % period) + period) % period;
}

// 0..1, the same for the same cell and seed.
float hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the largest result stays just below 1.
    return static_cast<float>(h & 0xffffffu) / 16777216.f;
}

// Eases between 0 and 1 with zero slope at both ends, so the noise shows no creases along its
// lattice lines.
float smooth(float t) {
    return t * t * (3.f - 2.f * t);
}

// Value noise over a lattice of `period` cells per image, so it repeats with the image.
float noise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
    // Wrapping makes the last cell blend into the first: with period 4 and u = 0.9, x is 3.6 and
    // the neighbours are columns 3 and 0.
    const auto at = [&](int i, int j) { return hash(wrap(i, period), wrap(j, period), seed); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

// Octaves of noise from `period` up, about 0..1.
float fractal(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0.f, amplitude = 0.5f, total = 0.f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the period keeps it whole, so every octave repeats with the image. Period 4
        // with 3 octaves uses 4, 8 and 16 cells at weights 0.5, 0.25 and 0.125, and dividing by
        // their sum of 0.875 restores the range.
        sum += amplitude * noise(u, v, period << o, seed + static_cast<std::uint32_t>(o));
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

float fract(float x) {
    return x - std::floor(x);
}

// Square tiles, 2 a side (an even count keeps the two tones alternating across the wrap), in two
// alternating tones with dark grout between.
float tiles(float u, float v) {
    constexpr int kTiles = 2;
    const float x = u * kTiles, y = v * kTiles;
    const int cx = wrap(static_cast<int>(std::floor(x)), kTiles);
    const int cy = wrap(static_cast<int>(std::floor(y)), kTiles);
    const float fx = fract(x), fy = fract(y);
    // Distance to the nearest side of the tile, from 0 at the rim to 0.5 in the middle.
    const float edge = std::min({fx, 1.f - fx, fy, 1.f - fy});
    if (edge < 0.025f) return 0.74f;
    const float tone = (cx + cy) % 2 ? 0.93f : 1.f;
    // Brightens from 0.95 at the grout to 1 over the next 0.05 of the tile; an edge distance of
    // 0.05 gives 0.975.
    const float bevel = 0.95f + 0.05f * std::clamp((edge - 0.025f) / 0.05f, 0.f, 1.f);
    return tone * bevel * (0.96f + 0.06f * hash(cx, cy, 11) + 0.05f * fractal(u, v, 8, 3, 12));
}

// Boards along u, 5 across the image, each with one joint at its own place and its own grain.
float planks(float u, float v) {
    constexpr int kBoards = 5;
    const float y = v * kBoards;
    const int row = wrap(static_cast<int>(std::floor(y)), kBoards);
    const float fy = fract(y);
    // Each board is slid by its own amount, and its joint lies where the sum is whole: an offset
    // of 0.3 puts it at u = 0.7.
    const float along = fract(u + hash(row, 0, 21));
    if (fy < 0.045f || fy > 0.955f || along < 0.006f || along > 0.994f) return 0.55f;
    const float warp = 2.5f * noise(along, fract(v), 4, 22);
    // Three grain lines per board, pushed sideways by the warp so that they waver along its
    // length.
    const float grain = 0.5f + 0.5f * std::sin(kTau * (fy * 3.f + warp));
    const float tone = 0.88f + 0.22f * hash(row, 1, 23);
    return tone * (0.9f + 0.14f * grain) * (0.95f + 0.1f * fractal(u, v, 16, 2, 24));
}

// Clumps of light and dark with single blades speckled over them.
float grass(float u, float v, int px, int py) {
    const float clumps = fractal(u, v, 4, 3, 31);
    // Hashed per pixel rather than per noise cell, which is why this pattern needs the pixel's own
    // position.
    const float blades = hash(wrap(px, kPatternPixels), wrap(py, kPatternPixels), 32) - 0.5f;
    const float tufts = fractal(u, v, 32, 2, 33);
    return 0.72f + 0.45f * clumps + 0.22f * blades + 0.16f * (tufts - 0.5f);
}

// A plain weave: threads going over and under, 24 each way.
float fabric(float u, float v) {
    constexpr int kThreads = 24;
    const float x = u * kThreads, y = v * kThreads;
    // A checkerboard of crossings decides which thread lies on top. The even thread count keeps it
    // alternating across the image's edge.
    const bool over =
        wrap(static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y)), 2) == 0;
    // The upper thread's profile is 0 at its sides and 1 along its middle, which makes it look
    // round.
    const float across = std::sin(std::numbers::pi_v<float> * fract(over ? y : x));
    return (0.78f + 0.3f * across) * (0.96f + 0.08f * fractal(u, v, 8, 2, 41));
}

// Running bond: 8 courses of 4 bricks, every other course shifted half a brick, light mortar.
float bricks(float u, float v) {
    constexpr int kCourses = 8, kPerCourse = 4;
    const float y = v * kCourses;
    const int course = wrap(static_cast<int>(std::floor(y)), kCourses);
    // In a shifted course u = 0.95 gives 4.3, which wraps to brick 0, the same brick that the left
    // edge cuts through.
    const float x = u * kPerCourse + (course % 2 ? 0.5f : 0.f);
    const int brick = wrap(static_cast<int>(std::floor(x)), kPerCourse);
    const float fx = fract(x), fy = fract(y);
    // A brick is twice as wide as it is high, so half the share across gives joints of equal
    // thickness: 0.09 / 8 and 0.045 / 4 are both 0.01125.
    if (fy < 0.09f || fx < 0.045f) return 1.22f;
    return (0.82f + 0.22f * hash(brick, course, 51)) * (0.93f + 0.12f * fractal(u, v, 16, 2, 52));
}

// Rounded stones of a jittered grid, 6 a side, with dark joints.
float cobbles(float u, float v) {
    constexpr int kStones = 6;
    const float x = u * kStones, y = v * kStones;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float nearest = 1e9f, second = 1e9f;
    int stone = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            // The wrapped cell picks the random offset and the unwrapped one the position. From
            // cell 5, the right neighbour uses cell 0's offset but lies between 6.2 and 6.8, so
            // distances stay right across the edge.
            const int sx = wrap(cx + i, kStones), sy = wrap(cy + j, kStones);
            const float fx = static_cast<float>(cx + i) + 0.2f + 0.6f * hash(sx, sy, 61);
            const float fy = static_cast<float>(cy + j) + 0.2f + 0.6f * hash(sx, sy, 62);
            const float d = std::hypot(x - fx, y - fy);
            if (d < nearest) {
                second = nearest;
                nearest = d;
                stone = sy * kStones + sx;
            } else if (d < second) {
                second = d;
            }
        }
    // The two distances are equal halfway between stones and drift apart towards a stone's centre,
    // so small differences trace the joints.
    const float edge = second - nearest;
    if (edge < 0.07f) return 0.64f;
    const float dome = 0.84f + 0.16f * std::clamp((edge - 0.07f) / 0.3f, 0.f, 1.f);
    return dome * (0.9f + 0.18f * hash(stone, 0, 63)) * (0.95f + 0.1f * fractal(u, v, 16, 2, 64));
}

// Fine grains over wind ripples.
float sand(float u, float v, int px, int py) {
    // Ten whole waves over the image, bent by noise that repeats as well.
    const float ripples = std::sin(kTau * (v * 10.f + 1.2f * fractal(u, v, 4, 2, 71)));
    return 0.92f + 0.12f * fractal(u, v, 16, 3, 72) + 0.05f * ripples +
           0.1f * (hash(wrap(px, kPatternPixels), wrap(py, kPatternPixels), 73) - 0.5f);
}

}  // namespace

float patternFactor(ProceduralTexture texture, int px, int py) {
    // Samples at the pixel's centre, hence the half.
    const float u = (static_cast<float>(px) + 0.5f) / kPatternPixels;
    const float v = (static_cast<float>(py) + 0.5f) / kPatternPixels;
    switch (texture) {
        case ProceduralTexture::Tiles:
            return tiles(u, v);
        case ProceduralTexture::Planks:
            return planks(u, v);
        case ProceduralTexture::Grass:
            return grass(u, v, px, py);
        case ProceduralTexture::Fabric:
            return fabric(u, v);
        case ProceduralTexture::Bricks:
            return bricks(u, v);
        case ProceduralTexture::Cobbles:
            return cobbles(u, v);
        case ProceduralTexture::Sand:
            return sand(u, v, px, py);
        case ProceduralTexture::None:
        case ProceduralTexture::Stripes:
            break;
    }
    return 1.f;
}

// Returns -1 for a texture without an image, which makePatterns uses to skip it.
int patternLayer(platform::ProceduralTexture texture) {
    const int layer = static_cast<int>(texture) - static_cast<int>(ProceduralTexture::Tiles);
    return layer >= 0 && layer < kPatternCount ? layer : -1;
}

// Works in two passes, because the scale is known only once all factors are summed.
std::vector<std::uint8_t> buildPattern(platform::ProceduralTexture texture) {
    std::vector<float> factors(kPatternPixels * kPatternPixels);
    double sum = 0;
    for (int y = 0; y < kPatternPixels; ++y)
        for (int x = 0; x < kPatternPixels; ++x) {
            const float f = patternFactor(texture, x, y);
            factors[static_cast<std::size_t>(y * kPatternPixels + x)] = f;
            sum += f;
        }
    // Averaging 1 keeps a surface's colour what its level file says, seen from afar.
    const float scale = static_cast<float>(static_cast<double>(factors.size()) / sum);
    std::vector<std::uint8_t> texels(factors.size());
    // A scaled factor of 1 is stored as 128, and the shader's doubling brings it back to about 1.
    // Factors above 2 do not fit and are cut off at 255.
    for (std::size_t i = 0; i < factors.size(); ++i)
        texels[i] = static_cast<std::uint8_t>(
            std::lround(std::clamp(factors[i] * scale * 127.5f, 0.f, 255.f)));
    return texels;
}

}  // namespace render
