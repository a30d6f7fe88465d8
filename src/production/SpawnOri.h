#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "production/SpawnType.h"
#include "shared/Station.h"

namespace production {

// A fruit tree: grows one fruit of its kind at a time into its fruit slots (children 0 to
// maxCount - 1) and hands ripe fruit to any carrier whose hand stays in its volume, one per
// hand-over interval while the carrier has room.
class SpawnOri : public platform::Component, public shared::Station {
  public:
    static constexpr float kGrowSeconds = 0.5f;

    SpawnType type = SpawnType::tomato;
    int maxCount = 0;
    platform::Ref<platform::GameObject> spawner;
    int waitTime = 0;
    int maxWaitTime = 10;
    int spawnTime = 400;
    int maxSpawnTime = 400;

    // A fruit slot holds an item, growing or ripe.
    bool CanTake() const;

    void fixedUpdate() override;
    void onTriggerStay(platform::Collider& other) override;

    // A scene file names the component by its "type" key, so the kind is "spawnType" there.
    static void describe(platform::Fields<SpawnOri>& f) {
        f.field("spawnType", &SpawnOri::type)
            .field("maxCount", &SpawnOri::maxCount)
            .field("spawner", &SpawnOri::spawner)
            .field("waitTime", &SpawnOri::waitTime)
            .field("maxWaitTime", &SpawnOri::maxWaitTime)
            .field("spawnTime", &SpawnOri::spawnTime)
            .field("maxSpawnTime", &SpawnOri::maxSpawnTime);
    }

  private:
    void SpawnNew();
    platform::GameObject* slot(int index) const { return gameObject().child(index); }
};

}  // namespace production
