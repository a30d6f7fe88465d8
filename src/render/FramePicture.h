#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

// The current framebuffer's pixels, RGB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// glReadPixels of the whole framebuffer (call after drawing, before the swap).
Picture readFramebuffer(int width, int height);
// The picture as a PNG file; false, with `why` set, when any of it cannot be written.
bool writePng(const Picture& picture, const std::filesystem::path& path, std::string& why);

}  // namespace render
