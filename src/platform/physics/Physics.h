#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Object.h"

namespace platform {

class Scene;
class Collider;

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
//    those enabled), with the other collider as the argument. A pair of two triggers reports
//    to both.
// A contact also ends when either side is switched off, disabled or destroyed: its
// onTriggerExit is sent at that moment (from the collider's onDisable, before anything is
// destroyed), not buffered, so both sides are still whole; switching back on begins a new
// contact in the next step. An object waiting to be destroyed takes no part: its contacts
// end in the next step at the latest, and it gets no begin / persist meanwhile.
// Handlers may switch off, re-parent or destroy anything, the two colliders in contact
// included: every call first checks that both sides still exist and the contact still holds.
//
// Colliders, bodies and characters are listed once per change of the scene tree; a step in a
// settled scene does no heap work.
class Physics {
  public:
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    float groundHeight = 0;

    Physics() = default;
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void step(Scene& scene, double dt);

    // Trigger-to-collider contacts currently holding (a two-trigger overlap counts twice).
    std::size_t contactCount() const;
    bool touching(const Collider& trigger, const Collider& other) const;

  private:
    friend class Collider;
    struct Entry {
        ObjectId collider, object;
        ObjectId body;       // nearest Rigidbody on the object or an ancestor
        ObjectId character;  // nearest CharacterBody on the object or an ancestor
        WorldShape shape;    // this step's, while `live`
        bool live = false;
        bool trigger = false;
        bool scenery = false;
        bool characterShape = false;  // a solid collider on a character's own object
        bool moving = false;          // belongs to a live Rigidbody (kinematic too) or character
    };
    // A body or character and the entries of its subtree, [first, last).
    struct Group {
        ObjectId component, object;
        std::uint32_t first = 0, last = 0;
    };
    struct Contact {
        ObjectId trigger, other, triggerObject;
        bool alive;
    };
    struct Event {
        std::uint32_t contact;
        bool begins;
    };

    void rebuild(Scene& scene);
    void measure();
    void moveBodies(float dt);
    void pushCharacters();
    void findContacts();
    void dispatch();
    void deliver(Contact& contact, bool begins);
    void deliverExit(const Contact& contact);
    void moveGroup(const Group& group, const glm::vec3& by);

    // Called by a collider.
    void endContactsOf(const Collider& collider);
    void forget(const Collider& collider);

    const Scene* scene_ = nullptr;
    std::uint64_t version_ = 0;
    bool resetBroad_ = true;
    std::vector<Entry> entries_;     // every collider in the scene, tree order
    std::vector<Bounds> bounds_;     // per entry; empty while it takes no part
    std::vector<Group> bodies_;      // every Rigidbody, tree order
    std::vector<Group> characters_;  // every CharacterBody, tree order
    BroadPhase broad_;
    std::vector<std::uint64_t> pairKeys_, oldKeys_;
    std::vector<Contact> contacts_;  // sorted like the events of the last step
    std::vector<Event> events_;
    std::vector<Contact> exits_;  // ends found by the last step, `alive` while undelivered
};

}  // namespace platform
