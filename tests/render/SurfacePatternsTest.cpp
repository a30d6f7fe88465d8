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

        // Seamless: the pattern one image on is the same pattern, rows and columns alike,
        // here along the image's edges and across its middle.
        int differ = 0;
        for (int a = -3; a < kPatternPixels + 3; ++a)
            for (int b : {-1, 0, 1, kPatternPixels / 2, kPatternPixels - 1}) {
                const float f = patternFactor(texture, a, b);
                differ += std::abs(patternFactor(texture, a + kPatternPixels, b) - f) > 1e-4f;
                differ += std::abs(patternFactor(texture, b, a + kPatternPixels) -
                                   patternFactor(texture, b, a)) > 1e-4f;
            }
        EXPECT_EQ(differ, 0);
    }
    EXPECT_EQ(int(layers.size()), kPatternCount);
}

}  // namespace
}  // namespace render
