#include "render/FramePicture.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <string>

#include "platform/services/Files.h"

namespace render {

Picture readFramebuffer(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    // RGBA with 4-byte rows is the one read format every ES 3.0 context must accept.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    p.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // GL's first row is the bottom one.
        const std::uint8_t* src =
            rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        // The rows swap ends on the way: in a picture 3 high, row 0 is filled from GL's row 2.
        // Alpha is dropped.
        std::uint8_t* dst = p.rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return p;
}

bool writePng(const Picture& p, const std::filesystem::path& path, std::string& why) {
    if (p.width <= 0 || p.height <= 0) {
        why = "there is no picture";
        return false;
    }
    // Encoded in memory and written by us: the encoder's own file writes go unchecked.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, p.width, p.height, 3, p.rgb.data(), p.width * 3)) {
        why = "the picture cannot be encoded";
        return false;
    }
    return platform::writeWholeFile(path, png, why);
}

}  // namespace render
