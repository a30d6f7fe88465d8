#pragma once

#include "platform/Runtime.h"

namespace testsupport {

// A runtime that keeps its log to itself: tests read the log's history instead of stderr.
inline platform::RuntimeOptions quiet() {
    platform::RuntimeOptions o;
    o.echoLog = false;
    return o;
}

// The same, on a screen of the given size.
inline platform::RuntimeOptions quietAt(int width, int height) {
    platform::RuntimeOptions o = quiet();
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

}  // namespace testsupport
