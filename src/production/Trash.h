#pragma once

#include <string>
#include <vector>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "shared/Station.h"

namespace production {

// The trash bin: when a carrier's hand enters its volume it takes a snapshot of the carried
// items and throws them away from the top, one per throw interval, while the carrier stays.
// A carrier cut short by another one (whose arrival replaces the queue, or whose leaving stops
// the throws) is taken up again, with what it then holds, once the bin is idle while it still
// stands inside: a worker never walks out and back in, so it would wait there for ever.
class Trash : public platform::Component, public shared::Station {
  public:
    static constexpr float kShrinkSeconds = 0.5f;

    std::string tipText() const override { return "Throw away items here"; }

    std::vector<platform::Ref<platform::GameObject>> trash;
    bool trigger = false;
    platform::Ref<platform::Transform> player;
    int maxWaitTime = 30;
    int waitTime = 0;

    void fixedUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

    static void describe(platform::Fields<Trash>& f) {
        f.field("trash", &Trash::trash)
            .field("trigger", &Trash::trigger)
            .field("player", &Trash::player)
            .field("maxWaitTime", &Trash::maxWaitTime)
            .field("waitTime", &Trash::waitTime);
    }

  private:
    void Throw(platform::GameObject& item);
    void forget(const platform::GameObject* item);
    // The carrier being emptied, if it still has items queued, waits for its turn again.
    void interrupt();
    void resumeInterrupted();

    // Hands inside the volume whose emptying another carrier cut short, oldest first.
    std::vector<platform::Ref<platform::Transform>> interrupted_;
};

}  // namespace production
