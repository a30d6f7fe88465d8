#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/register.h"
#include "support/QuietRuntime.h"

namespace platform::physics_test {

using Strings = std::vector<std::string>;

using testsupport::quiet;

// One frame of exactly one fixed step.
inline void step(Runtime& r, int steps = 1) {
    r.frames(steps, r.time.fixedDeltaTime);
}

// Writes "receiver enter|stay|exit other" for every contact event its object gets, and runs
// an optional action from inside the handler.
class ContactLog : public Component {
  public:
    Strings* out = nullptr;
    std::function<void(const std::string& kind, Collider& other)> action;

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

  private:
    void note(const std::string& kind, Collider& other) {
        out->push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
        if (action) action(kind, other);
    }
};

inline Strings take(Strings& log) {
    Strings out;
    out.swap(log);
    return out;
}

inline GameObject& boxAt(Runtime& r, const std::string& name, const glm::vec3& position,
                         const glm::vec3& size = glm::vec3(1.f), bool trigger = false,
                         GameObject* parent = nullptr) {
    GameObject& o = r.scene.createObject(name, parent);
    o.transform().setPosition(position);
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

inline GameObject& sphereAt(Runtime& r, const std::string& name, const glm::vec3& position,
                            float radius = 0.5f, bool trigger = false) {
    GameObject& o = r.scene.createObject(name);
    o.transform().setPosition(position);
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return o;
}

// Gives the object a kinematic body: it then counts as moving, as workers and customers do,
// and meets the scenery's triggers when the test moves it by hand.
inline GameObject& kinematic(GameObject& o) {
    o.addComponent<Rigidbody>().isKinematic = true;
    return o;
}

inline ContactLog& logOn(GameObject& o, Strings& out) {
    auto& log = o.addComponent<ContactLog>();
    log.out = &out;
    return log;
}

}  // namespace platform::physics_test
