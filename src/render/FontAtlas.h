#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace render {

// One glyph's quad, in text units (1 = the line height) with y up, and its atlas corners.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

enum class TextAlign { Left, Center, Right };

// A TrueType font baked with stb_truetype into a single-channel signed-distance atlas, so text
// stays sharp at every size on the canvas and in the world. Latin glyphs only: characters the
// atlas lacks (Chinese among them) take no space and draw nothing.
class FontAtlas {
  public:
    static constexpr int kAtlasSize = 1024;

    // Throws std::runtime_error when the file cannot be read or is not a font.
    explicit FontAtlas(const std::filesystem::path& ttf);

    // The font the game draws with: DejaVu Sans Bold from the system's fonts.
    static std::filesystem::path defaultFontPath();

    // Lays out UTF-8 text ('\n' breaks lines) with its lines aligned on x = 0 (left),
    // centred on it, or ending at it (right), the block centred vertically on y = 0.
    std::vector<GlyphQuad> layout(std::string_view utf8, TextAlign align) const;
    // The same, appended to `out` (a buffer kept from frame to frame).
    void layout(std::string_view utf8, TextAlign align, std::vector<GlyphQuad>& out) const;
    // Width of the widest line, in text units.
    float width(std::string_view utf8) const;
    bool hasGlyph(char32_t codepoint) const { return glyphs_.count(codepoint) != 0; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    struct Glyph {
        glm::vec2 offset;  // quad's bottom-left from the pen, text units
        glm::vec2 size;    // text units
        glm::vec2 uvMin, uvMax;
        float advance;
    };
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    float ascent_ = 0.8f;  // text units above the baseline
};

// The next code point of UTF-8 text; malformed bytes read as U+FFFD, one byte each.
char32_t nextCodepoint(std::string_view text, std::size_t& at);

// The factor that brings laid-out text down to at most `maxWidth` wide: 1 when it fits already
// or when `maxWidth` is 0 (no limit).
float shrinkToFit(const std::vector<GlyphQuad>& quads, float maxWidth);

}  // namespace render
