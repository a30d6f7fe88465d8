/*
 * Stands in for drawing when there is no window: pending screenshot requests are drained and
 * logged, and a direct request for a picture is refused with false.
 */
#include "app/HeadlessFrontEnd.h"

#include "platform/Runtime.h"

namespace app {

void HeadlessFrontEnd::present(platform::Runtime& rt) {
    for (const auto& path : rt.screenshots.take())
        rt.log.info("screenshot not captured (headless run draws nothing): " + path.string());
}

bool HeadlessFrontEnd::saveLastFrame(platform::Runtime& rt, const std::string& pngPath) {
    rt.log.error("cannot write " + pngPath + ": a headless run draws nothing");
    return false;
}

}  // namespace app
