#pragma once

namespace shell {

class M_Setting {
  public:
    M_Setting() = delete;
    // One light haptic tick at every hand-over of an item or a coin; the haptics service
    // honours its own switch.
    static void ZD();
};

}  // namespace shell
