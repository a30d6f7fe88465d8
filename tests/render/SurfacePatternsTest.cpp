#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "render/SurfacePatterns.h"

namespace render {
namespace {

using platform::ProceduralTexture;

float factor(const std::vector<std::uint8_t>& image, int x, int y) {
    return image[static_cast<std::size_t>(y * kPatternPixels + x)] / 127.5f;
}

// Mean step between neighbours across columns x and x + 1 (dx) or rows (dy).
float step(const std::vector<std::uint8_t>& image, int a, int b, bool columns) {
    float sum = 0;
    for (int i = 0; i < kPatternPixels; ++i)
        sum += columns ? std::abs(factor(image, a, i) - factor(image, b, i))
                       : std::abs(factor(image, i, a) - factor(image, i, b));
    return sum / kPatternPixels;
}

TEST(SurfacePatterns, EveryImageKeepsItsColourShowsAPatternAndRepeatsWithoutASeam) {
    std::set<int> layers;
    for (const auto& [texture, name] : platform::kProceduralTextureNames) {
        const int layer = patternLayer(texture);
        if (texture == ProceduralTexture::None || texture == ProceduralTexture::Stripes) {
            EXPECT_EQ(layer, -1) << name;
            continue;
        }
        SCOPED_TRACE(std::string(name));
        ASSERT_GE(layer, 0);
        ASSERT_LT(layer, kPatternCount);
        EXPECT_TRUE(layers.insert(layer).second) << "layer shared";

        const std::vector<std::uint8_t> image = buildPattern(texture);
        ASSERT_EQ(image.size(), std::size_t(kPatternPixels * kPatternPixels));
        double sum = 0, squares = 0;
        for (int y = 0; y < kPatternPixels; ++y)
            for (int x = 0; x < kPatternPixels; ++x) {
                sum += factor(image, x, y);
                squares += factor(image, x, y) * factor(image, x, y);
            }
        const double n = double(image.size());
        const double mean = sum / n, spread = std::sqrt(squares / n - mean * mean);
        EXPECT_NEAR(mean, 1.0, 0.02);  // seen from afar, the colour the level file gives
        EXPECT_GT(spread, 0.03);       // a flat image would draw no pattern at all
        EXPECT_LT(spread, 0.35);       // nor one so loud it hides the colour

        // The wrap from the last column to the first steps no more than neighbours inside do.
        const int last = kPatternPixels - 1;
        float inside = 0;
        for (int i = 0; i < last; ++i) inside += step(image, i, i + 1, true);
        inside /= last;
        EXPECT_LT(step(image, last, 0, true), 2.5f * inside + 0.02f);
        inside = 0;
        for (int i = 0; i < last; ++i) inside += step(image, i, i + 1, false);
        inside /= last;
        EXPECT_LT(step(image, last, 0, false), 2.5f * inside + 0.02f);
    }
    EXPECT_EQ(int(layers.size()), kPatternCount);
}

}  // namespace
}  // namespace render
