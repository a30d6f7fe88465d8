#pragma once

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "production/SpawnFin.h"
#include "shared/Station.h"

namespace production {

// A juicer's intake tray: takes raw fruit of one kind off the stacks of carriers standing in
// its volume, keeps up to maxCount in its tray slots (children 0 to 7, last in first out) and
// feeds them to its juicer at a steady pace while the juicer has room.
class PutDowm : public platform::Component, public shared::Station {
  public:
    static constexpr float kPutSeconds = 0.5f;
    static constexpr float kTextDelay = 0.51f;
    // While the tray is empty the feed counter rests here, so a first fruit is fed 11 ticks on.
    static constexpr int kRestingSpawnTime = 110;

    int finType = 0;
    int count = 0;
    struct RunState {
        int maxCount = 8;
    };
    static constexpr platform::InContext<&RunState::maxCount> maxCount{};
    platform::Ref<SpawnFin> spawnFin;
    platform::Ref<platform::GameObject> numText;
    int waitTime = 0;
    int maxWaitTime = 10;
    int spawnTime = 0;
    int maxSpawnTime = 120;
    platform::Ref<platform::GameObject> maxCvs;

    bool CanPut() const { return count < maxCount; }
    void FixNumText();

    void fixedUpdate() override;
    void onTriggerStay(platform::Collider& other) override;

    static void describe(platform::Fields<PutDowm>& f) {
        f.field("finType", &PutDowm::finType)
            .field("count", &PutDowm::count)
            .field("spawnFin", &PutDowm::spawnFin)
            .field("numText", &PutDowm::numText)
            .field("waitTime", &PutDowm::waitTime)
            .field("maxWaitTime", &PutDowm::maxWaitTime)
            .field("spawnTime", &PutDowm::spawnTime)
            .field("maxSpawnTime", &PutDowm::maxSpawnTime)
            .field("maxCvs", &PutDowm::maxCvs);
    }

  private:
    void Spawn();
    platform::GameObject* slot(int index) const { return gameObject().child(index); }
};

}  // namespace production
