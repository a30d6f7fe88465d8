/*
 * Builds the screenshot path from the screen size and a fresh guid, then asks the runtime for the
 * capture. A 1080 by 1920 screen gives the size name 1080x1920, used for both the folder and the
 * file prefix.
 */
#include "shell/ScreenshotTool.h"

#include "platform/Runtime.h"
#include "platform/services/Guid.h"

namespace shell {
namespace {

std::string sizeName(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The error_code overloads keep a missing or unreadable folder from throwing; it counts as 0
// files.
int filesIn(const std::filesystem::path& folder) {
    int count = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec)) ++count;
    return count;
}

}  // namespace

std::filesystem::path screenshotFolder(const std::filesystem::path& persistentDataPath,
                                       const std::string& productName, int width, int height) {
    return persistentDataPath / (productName + "_Screenshot") / sizeName(width, height);
}

void takeScreenshot() {
    platform::Runtime& r = platform::rt();
    // Nothing here sets the time scale back.
    r.time.timeScale = 0;

    const std::string size = sizeName(r.screen.width, r.screen.height);
    const std::filesystem::path folder = screenshotFolder(
        r.paths.persistentDataPath, r.paths.productName, r.screen.width, r.screen.height);
    const std::string file = size + "_" + platform::newGuid() + ".png";

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A failure is only logged; the capture is still requested.
    if (ec)
        r.log.error("cannot create the screenshot folder " + folder.string() + ": " + ec.message());
    // Counted before the request, so the log adds 1 for the new shot.
    const int count = filesIn(folder);
    r.screenshots.request(folder / file);
    r.log.info("***截图成功:" + file + "  |***存放路径" + folder.string() + "  |***该尺寸数量" +
               std::to_string(count + 1));
}

}  // namespace shell
