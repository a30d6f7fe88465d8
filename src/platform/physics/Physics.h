#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Body.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shape.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace platform {

class Scene;
class GameObject;
class Component;
class Collider;
class Body;

// Contacts and rigid bodies, stepped once per fixed step after the fixedUpdate pass.
//
// One step, in this order:
//  1 Rigid bodies move and land on the ground plane at y = 0 (see Rigidbody).
//  2 Characters are pushed out of scenery (see CharacterBody).
//  3 Overlaps of every trigger with every other collider are found (see Collider for who
//    takes part); colliders on the trigger's own object are left out, and so is every pair in
//    which neither side moves: a pair counts only when at least one of its colliders belongs
//    to an active, enabled Rigidbody (kinematic or not) or CharacterBody on its object or an
//    ancestor. Two pieces of scenery (a zone against a wall, two neighbouring volumes) never
//    meet.
//  4 Pending starts run, then the step's contact events are handed out:
//      first every end   onTriggerExit   for pairs that overlapped last step and no longer do,
//      then, pair by pair, begin and persist:
//        onTriggerEnter  in the first step a pair overlaps,
//        onTriggerStay   in every following step it still overlaps (so never in the step of
//                        its enter: exactly once per step per overlapping pair after that).
//    Pairs come in tree order of the trigger, then of the other collider. Each event goes to
//    every component of the trigger's object (begin / persist: those active and enabled; end:
//    those enabled) that handles that kind of contact (see Component), with the other collider
//    as the argument. A pair of two triggers reports to both.
// A contact also ends when either side is switched off, disabled or destroyed: its
// onTriggerExit is sent at that moment (from the collider's onDisable, before anything is
// destroyed), not buffered, so both sides are still whole; switching back on begins a new
// contact in the next step. An object waiting to be destroyed takes no part: its contacts
// end in the next step at the latest, and it gets no begin / persist meanwhile.
// Handlers may switch off, re-parent or destroy anything, the two colliders in contact
// included: every call first checks that both sides still exist and the contact still holds.
//
// Costs follow what moves and what overlaps, not the size of the level: the physics follows
// the scene's changes (Scene::takeChanges) to keep its list of colliders and bodies and the
// world shape of each collider, measured again only when it moves; a grid over the floor finds
// what lies near each moving collider. A step in a settled scene does no heap work.
//
// Rigid bodies at rest sleep: one that kept still for kTimeToSleep (a kinematic body not
// moved, a falling one lying still on the ground or floating without gravity) is neither
// moved nor queried until something could change that: its colliders move or change (a
// transform set, a shape changed, a collider switched, added or taken away), a collider near
// it appears, goes or moves while it is not itself asking (scenery), a moving collider's
// bounds come to meet it, its velocity, useGravity, isKinematic or the physics' gravity and
// ground change, it or its object is switched off or waits to be destroyed. Meanwhile its
// contacts with what does not move are kept from the colliders that lay near it when it fell
// asleep, tested again every step, so a sleeping body meets triggers exactly as an awake one
// at rest would: sleeping changes what a step costs, never what it does.
class Physics {
  public:
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    float groundHeight = 0;
    static constexpr float kTimeToSleep = 0.5f;  // seconds at rest
    bool allowSleep = true;  // off: every body stays awake (to measure what sleeping saves)

    Physics() = default;
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void step(Scene& scene, double dt);

    // Trigger-to-collider contacts currently holding (a two-trigger overlap counts twice).
    std::size_t contactCount() const;
    bool touching(const Collider& trigger, const Collider& other) const;
    // Whether the body sleeps (see above); false for a body this physics does not list.
    bool sleeping(const Body& body) const;

    // Checks the index against the scene and the last step's pairs against a test of all
    // pairs (for scenes of a few hundred colliders); throws std::logic_error naming the first
    // difference. Holds right after a step whose contact handlers changed nothing; a build
    // with PULP_VALIDATE runs both halves inside every step.
    void validate(const Scene& scene) const {
        validateIndex(scene);
        validatePairs();
    }

  private:
    friend class Collider;
    friend class Body;
    static constexpr std::uint32_t kNone = 0;  // entry 0 and group 0 are never used

    struct Entry {  // a collider of the scene
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        std::uint32_t body = kNone;       // the group of the nearest Rigidbody
        std::uint32_t character = kNone;  // the group of the nearest CharacterBody
        WorldShape shape;                 // valid while `measured`
        Bounds bounds;
        bool measured = false;      // shape and bounds hold (it was live when measured)
        bool dirty = false;         // waits in `dirty_` to be measured
        bool sleptTrigger = false;  // isTrigger when its body fell asleep
        std::uint32_t queried = 0;  // the step that last queried it
        std::uint32_t changed = 0;  // the step that last measured or moved it
    };
    struct Near {  // a collider that overlapped a sleeping body's collider when it fell asleep
        std::uint32_t member, other;
    };
    struct Group {  // a Rigidbody or CharacterBody and the colliders it is nearest to
        Body* body = nullptr;
        GameObject* object = nullptr;
        bool character = false;
        std::vector<std::uint32_t> members;
        // Sleeping (rigid bodies only).
        bool asleep = false;
        bool sleptKinematic = false, sleptUseGravity = false;
        float still = 0;            // seconds at rest while awake
        std::uint32_t sleptAt = 0;  // the step it fell asleep in
        std::vector<Near> near;     // what overlapped its colliders then
    };
    struct Pair {
        std::uint64_t triggerKey, otherKey;  // tree order
        std::uint32_t trigger, other;        // entries
        bool operator<(const Pair& p) const {
            return triggerKey != p.triggerKey ? triggerKey < p.triggerKey : otherKey < p.otherKey;
        }
    };
    struct Contact {
        ObjectId trigger, other, triggerObject;
        bool alive;
    };
    struct Event {
        std::uint32_t contact;
        bool begins;
    };

    // Following the scene (PhysicsIndex.cpp).
    void reset(Scene& scene);
    void follow(Scene& scene);
    void index(GameObject& root);
    std::uint32_t groupOf(Body& body, bool character);
    std::uint32_t entryOf(Collider& collider);
    void join(std::uint32_t entry, std::uint32_t& slot, std::uint32_t group);
    void markMoved(GameObject& root);
    void markDirty(std::uint32_t entry);
    void measure();
    void sortGroups();
    // Called by a collider or body.
    void remeasure(const Collider& collider);
    void endContactsOf(const Collider& collider);
    void forget(const Collider& collider);
    void forget(Body& body);

    // Moving (Physics.cpp; the tests asked of every candidate pair are defined below).
    bool live(std::uint32_t group) const;
    bool scenery(const Entry& e) const;
    bool takesPart(const Entry& e) const;
    void moveBodies(float dt);
    void pushCharacters();
    void moveGroup(const Group& group, const glm::vec3& by);

    // Sleeping (PhysicsSleep.cpp; moving() below).
    bool moving(std::uint32_t group) const;
    bool asks(const Entry& e) const;
    void reshaped(std::uint32_t entry, const Bounds* was);
    void wakeNear(const Bounds& bounds);
    void wake(std::uint32_t group);
    void wakeAll();
    bool keepsSleeping(const Group& group) const;
    void fallAsleep();
    void restingPairs();

    // The halves of validate() (PhysicsValidation.cpp).
    void validateIndex(const Scene& scene) const;
    void validatePairs() const;
    std::uint32_t groupFor(const Body& body) const;

    // Contacts (PhysicsContacts.cpp).
    Pair pairOf(std::uint32_t trigger, std::uint32_t other) const;
    void findContacts();
    void dispatch();
    void deliver(Contact& contact, bool begins);
    void deliverExit(const Contact& contact);

    Scene* scene_ = nullptr;
    std::vector<Entry> entries_{1};
    std::vector<std::uint32_t> freeEntries_;
    std::vector<Group> groups_{1};
    std::vector<std::uint32_t> freeGroups_;
    std::vector<std::uint32_t> dirty_;                // entries to measure
    std::vector<std::uint32_t> bodies_, characters_;  // groups, in tree order when sorted
    bool groupsSorted_ = true;
    BroadPhase broad_;
    std::uint32_t stepCount_ = 0;
    std::vector<std::uint32_t> moving_;  // this step's queries
    std::vector<std::uint64_t> pushes_;  // character shape << 32 | scenery
    std::vector<Pair> pairs_, oldPairs_;
    std::vector<Contact> contacts_;  // sorted like the events of the last step
    std::vector<Event> events_;
    std::vector<Contact> exits_;        // ends found by the last step, `alive` while undelivered
    std::uint32_t sleepers_ = 0;        // groups asleep
    std::vector<std::uint32_t> woken_;  // groups a moving collider met in this step's queries
    glm::vec3 lastGravity_{0.f};
    float lastGround_ = 0;
};

inline bool Physics::live(std::uint32_t group) const {
    return group != kNone && groups_[group].body->isActiveAndEnabled();
}

inline bool Physics::takesPart(const Entry& e) const {
    return e.measured && e.collider->isActiveAndEnabled() && !e.object->pendingDestroyInTree();
}

// Its colliders ask the grid in this step's findContacts.
inline bool Physics::moving(std::uint32_t group) const {
    return group != kNone && !groups_[group].asleep && live(group) &&
           !groups_[group].object->pendingDestroyInTree();
}

}  // namespace platform
