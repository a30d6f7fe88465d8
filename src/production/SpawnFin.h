#pragma once

#include <glm/glm.hpp>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/Animator.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "production/Dvs.h"

namespace production {

// A juicer: its intake tray feeds it raw fruit with Spawn; each fruit rides from startPos to
// endPos under two knives, sinks and comes back as a juice cup standing in a juicer slot (every
// child of the juicer object is one), offered to the player and to waiters in its volume.
// Juicer 0 makes orange juice, juicer 1 tomato juice: finType is the juicer's number.
class SpawnFin : public platform::Component {
  public:
    // The cut sequence, in seconds after Spawn.
    static constexpr float kSlotAt = 0.5f;
    static constexpr float kFirstKnifeAt = 0.7f;
    static constexpr float kFirstCutAfterSlot = 0.4f;  // 0.9 s
    static constexpr float kSecondKnifeAt = 1.35f;
    static constexpr float kSecondCutAfterSlot = 1.0f;  // 1.5 s
    static constexpr float kRideSeconds = 2.f;          // to 2.5 s
    static constexpr float kPieceSeconds = 0.3f;
    static constexpr float kShrinkSeconds = 0.4f;
    static constexpr float kSinkSeconds = 0.5f;  // to 3.0 s
    static constexpr float kSinkDepth = 2.f;
    static constexpr float kFlySeconds = 0.5f;  // to 3.5 s
    static constexpr float kJuiceScale = 2.f;
    static constexpr float kKnifeSeconds = 0.1f;
    static constexpr int kCapacityPerLevel = 4;

    int finType = 0;
    struct RunState {
        int maxSpawnNum = 8;
    };
    static constexpr platform::InContext<&RunState::maxSpawnNum> maxSpawnNum{};
    int spawnNum = 0;
    platform::Ref<platform::Transform> startPos;
    platform::Ref<platform::Transform> endPos;
    platform::Ref<Dvs> dvs;
    int finishNum = 0;
    platform::Ref<platform::Animator> kinfeAnmt_1;
    platform::Ref<platform::Animator> kinfeAnmt_2;
    int waitTime = 0;
    int maxWaitTime = 10;
    platform::Ref<platform::GameObject> maxCvs;

    // 8 items at juicer level 1, 4 more per level, from the stored juicer level.
    int capacity() const;
    // Full: no fruit may be fed.
    bool enough() const { return spawnNum >= capacity(); }
    // Starts the cut sequence of one raw fruit; the ride starts at startPos whatever `oriPos`.
    void Spawn(platform::GameObject* item, glm::vec3 oriPos);
    void KinfeDown();

    void fixedUpdate() override;
    void onTriggerStay(platform::Collider& other) override;

    static void describe(platform::Fields<SpawnFin>& f) {
        f.field("finType", &SpawnFin::finType)
            .field("spawnNum", &SpawnFin::spawnNum)
            .field("startPos", &SpawnFin::startPos)
            .field("endPos", &SpawnFin::endPos)
            .field("dvs", &SpawnFin::dvs)
            .field("finishNum", &SpawnFin::finishNum)
            .field("kinfeAnmt_1", &SpawnFin::kinfeAnmt_1)
            .field("kinfeAnmt_2", &SpawnFin::kinfeAnmt_2)
            .field("waitTime", &SpawnFin::waitTime)
            .field("maxWaitTime", &SpawnFin::maxWaitTime)
            .field("maxCvs", &SpawnFin::maxCvs);
    }

  private:
    void enterSlot(platform::GameObject& item, int kind);
    void cut(platform::GameObject& item, int kind, int markers, bool restartEffect);
    void sink(platform::GameObject& item, int kind);
    void showJuice(platform::GameObject& item, int kind);
    void pressKnife(platform::Animator* knife);
    // Runs `step` on this juicer and the item when `tween` completes, or after `seconds`,
    // unless either is gone by then.
    template <class Step>
    void then(platform::TweenHandle tween, platform::GameObject& item, Step step);
    template <class Step>
    void after(float seconds, platform::GameObject& item, Step step);
};

}  // namespace production
