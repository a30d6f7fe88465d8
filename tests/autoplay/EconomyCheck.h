#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {
class GameObject;
class PrefsStore;
class Runtime;
}  // namespace platform
namespace zones {
class TriggerCheck;
}

namespace autoplay_test {

// Watches the coins frame by frame while a game runs: the balance never goes below zero, every
// coin that leaves the wallet lands in a purchase zone, and each zone's amount paid so far in
// the save is what it was when the zone started plus the coins it has taken since.
class EconomyCheck {
  public:
    // The first fault seen after this frame, or "".
    std::string afterFrame(platform::Runtime& rt);

  private:
    void addZones(const platform::GameObject& o, const platform::PrefsStore& prefs);

    struct Zone {
        platform::Ref<zones::TriggerCheck> zone;
        int paidAtStart = 0;
        int need = 0;
        int got = 0;
    };
    std::vector<Zone> zones_;
    int wallet_ = 0;
    platform::ObjectId level_{};
    bool started_ = false;
};

// The key under which a zone keeps its amount paid so far.
std::string paidKey(const zones::TriggerCheck& zone);

}  // namespace autoplay_test
