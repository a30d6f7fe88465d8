/*
 * Turns a TrueType font into a distance-field atlas and lays UTF-8 text out as quads that sample
 * it. The constructor reads the font, bakes the glyphs on a few threads and packs them into rows
 * of one square image, leaving a table from code point to metrics and atlas corners. Measuring and
 * layout then only read that table, through the same UTF-8 decoder, so a line's measured width
 * agrees with how far its pen moves. Sizes are in text units, where one line is 1 tall, and
 * callers scale the quads themselves.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <thread>

#include <stb_truetype.h>

namespace render {
namespace {

constexpr float kBakePixels = 48.f;  // line height the distance field is made at
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;

// Printable ASCII, the printable part of Latin-1 and a few symbols; the gap from 127 to 159 holds
// control characters. The order matters, because glyphs are packed in it and the last ones are
// lost first if the atlas fills up.
std::vector<char32_t> bakedCodepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (char32_t c : {U'€', U'•', U'×', U'→', U'←', U'↑', U'↓', U'…', U'★', U'✓', U'♥'})
        cps.push_back(c);
    return cps;
}

// The fields are allocated inside stb_truetype, so they have to go back through its own free
// function, not delete.
struct FreeSdf {
    void operator()(unsigned char* p) const { stbtt_FreeSDF(p, nullptr); }
};

struct BakedGlyph {
    char32_t codepoint = 0;
    int advance = 0;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    std::unique_ptr<unsigned char, FreeSdf> sdf;  // none for a blank glyph (the space)
};

// Every glyph of the set the font has, with its distance field. The fields are most of the
// start-up of a window run, so they are made on a few threads at once (stb_truetype only reads
// the font); the result is the same as one after another.
std::vector<BakedGlyph> bakeAll(const stbtt_fontinfo& font, float scale) {
    std::vector<BakedGlyph> glyphs;
    for (char32_t cp : bakedCodepoints())
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(cp))) {
            BakedGlyph g;
            g.codepoint = cp;
            glyphs.push_back(std::move(g));
        }
    // Field steps per pixel of distance: 128 / 6 is about 21.3, so the value falls from 128 on the
    // outline to 0 at six pixels outside, just where the padding ends.
    const float distanceScale = static_cast<float>(kOnEdge) / kPadding;
    // Each worker takes every step-th glyph: with 4 threads, worker 1 bakes 1, 5, 9 and so on. No
    // two workers touch the same element, and the vector is at its final size before they start,
    // so no lock is needed.
    auto bake = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < glyphs.size(); i += step) {
            BakedGlyph& g = glyphs[i];
            const int cp = static_cast<int>(g.codepoint);
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&font, cp, &g.advance, &bearing);
            g.sdf.reset(stbtt_GetCodepointSDF(&font, scale, cp, kPadding, kOnEdge, distanceScale,
                                              &g.w, &g.h, &g.xoff, &g.yoff));
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp then leaves the
    // calling thread to do all the work.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(bake, t, threads);
    bake(0, threads);
    for (auto& h : helpers) h.join();
    return glyphs;
}

}  // namespace

// Needs `at` inside the text, as the first byte is read unchecked. The lead byte gives the number
// of continuation bytes, each adding six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
// 0x20AC, the euro sign.
char32_t nextCodepoint(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(at);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++at;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    // The sequence's last byte would be at `at + extra`, so a character cut off by the end of the
    // text stops here before anything is read past it.
    if (at + extra >= s.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        // Only the lead byte is skipped, so a valid character right after a broken sequence is
        // still decoded.
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    at += extra + 1;
    return cp;
}

std::filesystem::path FontAtlas::defaultFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

FontAtlas::FontAtlas(const std::filesystem::path& ttf) {
    std::ifstream in(ttf, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) data.clear();
    stbtt_fontinfo font;
    // The empty check comes first so that stb never looks for a header in an empty buffer. The
    // font info goes on pointing into `data`, which therefore has to live until baking is done.
    if (data.empty() ||
        !stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw std::runtime_error("cannot read the font " + ttf.string() +
                                 " (install fonts-dejavu-core)");

    const float scale = stbtt_ScaleForPixelHeight(&font, kBakePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    // Text units: the line height (ascent - descent) is 1.
    const float unit = 1.f / kBakePixels;
    ascent_ = ascent * scale * unit;

    const std::vector<BakedGlyph> baked = bakeAll(font, scale);
    pixels_.assign(kAtlasSize * kAtlasSize, 0);
    int penX = 1, penY = 1, rowHeight = 0;
    for (const BakedGlyph& b : baked) {
        const int w = b.w, h = b.h;
        Glyph g{};
        g.advance = b.advance * scale * unit;
        if (b.sdf) {
            // Glyphs fill rows from left to right with a one-texel gap, which keeps linear
            // filtering from picking up a neighbour. A new row starts below the tallest glyph of
            // the last one.
            if (penX + w + 1 > kAtlasSize) {
                penX = 1;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            if (penY + h + 1 > kAtlasSize) break;  // the atlas is full; the rest is not drawn
            for (int y = 0; y < h; ++y)
                std::copy_n(b.sdf.get() + y * w, w,
                            pixels_.begin() + (penY + y) * kAtlasSize + penX);
            // stb's y runs down from the baseline; ours runs up.
            g.offset = {b.xoff * unit, -(b.yoff + h) * unit};
            g.size = {w * unit, h * unit};
            // The quad's bottom-left corner takes the larger v, since the bitmap is stored top row
            // first while text units run upwards.
            g.uvMin = {float(penX) / kAtlasSize, float(penY + h) / kAtlasSize};
            g.uvMax = {float(penX + w) / kAtlasSize, float(penY) / kAtlasSize};
            penX += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        glyphs_[b.codepoint] = g;
    }
}

float FontAtlas::width(std::string_view text) const {
    float widest = 0, line = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t cp = nextCodepoint(text, at);
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        if (auto it = glyphs_.find(cp); it != glyphs_.end()) line += it->second.advance;
    }
    return std::max(widest, line);
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, TextAlign align) const {
    std::vector<GlyphQuad> quads;
    layout(text, align, quads);
    return quads;
}

// Appends without clearing, so a caller that reuses the buffer empties it first. With two lines
// and an ascent of 0.8 the baselines fall at 0.2 and -0.8.
void FontAtlas::layout(std::string_view text, TextAlign align,
                       std::vector<GlyphQuad>& quads) const {
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // The block's top sits half its height above 0; each baseline is an ascent below its top
    // (a line is ascent + descent = 1 unit tall).
    float baseline = lines * 0.5f - ascent_;
    std::size_t lineStart = 0;
    // The <= lets empty text or a trailing line break produce a last empty line, matching the
    // count in `lines`; after the last line lineStart is size + 1 and the loop ends.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const float w = width(line);
        float pen = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -w * 0.5f : -w;
        for (std::size_t at = 0; at < line.size();) {
            const auto it = glyphs_.find(nextCodepoint(line, at));
            if (it == glyphs_.end()) continue;
            const Glyph& g = it->second;
            // A blank glyph such as the space has no quad but still moves the pen.
            if (g.size.x > 0) {
                const glm::vec2 min{pen + g.offset.x, baseline + g.offset.y};
                quads.push_back({min, min + g.size, g.uvMin, g.uvMax});
            }
            pen += g.advance;
        }
        baseline -= 1.f;
        lineStart = lineEnd + 1;
    }
}

// Measures the quads themselves, padding included, not the advances. Quads from -2 to 2 with a
// limit of 3 give 0.75.
float shrinkToFit(const std::vector<GlyphQuad>& quads, float maxWidth) {
    if (maxWidth <= 0.f || quads.empty()) return 1.f;
    float left = quads.front().min.x, right = quads.front().max.x;
    for (const GlyphQuad& q : quads) {
        left = std::min(left, q.min.x);
        right = std::max(right, q.max.x);
    }
    return right - left > maxWidth ? maxWidth / (right - left) : 1.f;
}

}  // namespace render
