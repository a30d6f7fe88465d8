#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerMove.h"
#include "support/QuietRuntime.h"

namespace {

using platform::GameObject;
using platform::WorldShape;

// Every solid collider of a shipped template placed at the origin, as world shapes: what
// stops the player there. Read without running the template's own components.
std::vector<WorldShape> solidsOf(const std::string& name) {
    app::registerAllComponents();
    platform::Runtime r(testsupport::quiet());
    const GameObject& placed = r.scene.instantiate(r.resources.loadTemplate(name));
    std::vector<WorldShape> out;
    for (const auto* c : r.scene.findComponents<platform::Collider>(true)) {
        bool moves = false;
        for (const GameObject* o = &c->gameObject(); o && !moves; o = o->parent())
            moves = o->getComponent<platform::Rigidbody>() ||
                    o->getComponent<platform::CharacterBody>();
        if (!c->isTrigger && !moves) out.push_back(c->worldShape());
    }
    (void)placed;
    return out;
}

// The player's body as the template has it, at the root's origin.
WorldShape playerBody() {
    app::registerAllComponents();
    platform::Runtime r(testsupport::quiet());
    const GameObject& player = r.resources.loadTemplate("templates/level/Player");
    const auto* body = player.getComponent<platform::Collider>();
    if (!body || body->isTrigger) throw std::runtime_error("the player template has no body");
    return body->worldShape();
}

// A collider on `o` with the world shape `s` when `o` stands at `at` unturned.
void addShape(GameObject& o, const WorldShape& s, const glm::vec3& at = glm::vec3(0.f)) {
    switch (s.kind) {
        case WorldShape::Kind::Box: {
            auto& box = o.addComponent<platform::BoxCollider>();
            box.center = s.center - at;
            box.size = s.half * 2.f;
            break;
        }
        case WorldShape::Kind::Sphere: {
            auto& ball = o.addComponent<platform::SphereCollider>();
            ball.center = s.center - at;
            ball.radius = s.radius;
            break;
        }
        case WorldShape::Kind::Cylinder: {
            auto& cylinder = o.addComponent<platform::CylinderCollider>();
            cylinder.center = s.center - at;
            cylinder.radius = s.radius;
            cylinder.height = s.halfHeight * 2.f;
            break;
        }
    }
}

// Moves its object by a fixed step on every physics tick, as the joystick held at full
// deflection walks the player (0.08 a tick without shoes).
class Walker : public platform::Component {
  public:
    glm::vec3 stride{0.f};
    void fixedUpdate() override { transform().setPosition(transform().position() + stride); }
};

struct Walk {
    glm::vec3 end{0.f};
    float deepest = 0;  // the furthest the body was ever inside a solid after a step
};

// The player's body walks from `from` heading `degrees` (0 is world +x, 90 is +z) for
// `ticks` physics ticks among the solids.
Walk walk(const std::vector<WorldShape>& solids, glm::vec2 from, float degrees, int ticks) {
    app::registerAllComponents();
    platform::Runtime r(testsupport::quiet());
    for (const WorldShape& s : solids) {
        GameObject& o = r.scene.createObject("Solid");
        o.transform().setPosition(s.center);
        o.transform().setRotation(glm::quat_cast(s.axes));
        WorldShape local = s;
        local.center = glm::vec3(0.f);
        addShape(o, local);
    }
    GameObject& player = r.scene.createObject("Player");
    player.transform().setPosition({from.x, 0, from.y});
    player.addComponent<platform::CharacterBody>();
    addShape(player, playerBody());
    const float a = glm::radians(degrees);
    player.addComponent<Walker>().stride = glm::vec3(std::cos(a), 0, std::sin(a)) * 0.08f;

    Walk w;
    const auto* body = player.getComponent<platform::Collider>();
    for (int t = 0; t < ticks; ++t) {
        r.frame(r.time.fixedDeltaTime);
        for (const WorldShape& s : solids)
            w.deepest = std::max(w.deepest, glm::length(separation(body->worldShape(), s)));
    }
    w.end = player.transform().position();
    return w;
}

// Walked at a slant into a station, along it or past its corner, the player keeps going the
// way the station leaves open instead of catching on an edge or in a corner. Coordinates are
// the template's own, the station at the origin.
TEST(PlayerSlides, AlongAndPastEveryStationWithoutCatching) {
    struct Case {
        const char* name;
        const char* station;
        glm::vec2 from;
        float heading;
        int ticks;
        glm::vec2 along;  // the way it should get on
        float atLeast;    // how far that way
    };
    const char* juicer = "templates/production/JuicerOrange";
    const Case cases[] = {
        // The counter: x -1.4..1.4, z -4.5..-1.9; the machine with its tank (the barrel):
        // x -0.75..0.75, z -1.45..2.05.
        {"counter: along its front, 15 degrees into it",
         juicer,
         {-1.2f, -4.9f},
         15,
         30,
         {1, 0},
         2.0f},
        {"counter: onto its front past the corner, 15 degrees into it",
         juicer,
         {-2.5f, -4.9f},
         15,
         50,
         {1, 0},
         3.3f},
        {"counter: round its outer corner", juicer, {-2.0f, -5.5f}, 80, 60, {0, 1}, 4.0f},
        {"barrel: along the machine's side, 10 degrees into it",
         juicer,
         {-1.15f, -1.2f},
         80,
         40,
         {0, 1},
         2.8f},
        {"barrel and counter: straight down the machine's side into the corner",
         juicer,
         {-1.15f, 1.0f},
         -90,
         80,
         {0, -1},
         4.0f},
        {"barrel and counter: down the machine's side, 10 degrees into it",
         juicer,
         {-1.15f, 1.0f},
         -80,
         80,
         {0, -1},
         4.0f},
        {"barrel and counter: along the counter's back into the corner, 30 degrees out",
         juicer,
         {-2.5f, -1.5f},
         30,
         60,
         {0, 1},
         1.0f},
        // The table: x -0.9..0.9, z -0.55..0.55.
        {"table: past its corner, a hand's width in",
         "templates/customers/TableSet",
         {1.2f, 3.0f},
         -90,
         75,
         {0, -1},
         5.0f},
        {"table: along its long side, 15 degrees into it",
         "templates/customers/TableSet",
         {-1.0f, 1.2f},
         -15,
         30,
         {1, 0},
         2.0f},
        {"bin: past it", "templates/production/Bin", {-2.5f, 0.6f}, 0, 60, {1, 0}, 4.6f},
        {"queue customer: through where one stands",
         "templates/customers/Kid",
         {0, -2.5f},
         90,
         60,
         {0, 1},
         4.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Walk w = walk(solidsOf(c.station), c.from, c.heading, c.ticks);
        const float got = glm::dot(glm::vec2(w.end.x, w.end.z) - c.from, c.along);
        EXPECT_GE(got, c.atLeast) << "ended at " << w.end.x << ", " << w.end.z;
        EXPECT_LT(w.deepest, 1e-3f) << "it never stays inside a solid";
        EXPECT_NEAR(w.end.y, 0.f, 1e-4f) << "it stays on the floor";
    }
}

// A table grows in from nothing when it is bought (the build's pop), while the player still
// stands on its zone: each step's lift would be small, so without coming back down the player
// rode the growing top up and walked on air from then on.
TEST(PlayerSlides, ATableGrowingInAroundThePlayerLeavesItBesideItOnTheFloor) {
    app::registerAllComponents();
    platform::Runtime r(testsupport::quiet());
    const WorldShape top = solidsOf("templates/customers/TableSet").at(0);
    GameObject& table = r.scene.createObject("Table");
    addShape(table, top);
    GameObject& player = r.scene.createObject("Player");
    player.transform().setPosition({0.3f, 0, 0.1f});
    player.addComponent<platform::CharacterBody>();
    addShape(player, playerBody());
    player.addComponent<player::PlayerMove>();
    constexpr int kGrowTicks = 25;
    for (int t = 0; t <= kGrowTicks + 5; ++t) {
        const float grown = std::min(1.f, 0.04f + static_cast<float>(t) / kGrowTicks);
        table.transform().setLocalScale(glm::vec3(grown));
        r.frame(r.time.fixedDeltaTime);
    }
    const glm::vec3 end = player.transform().position();
    EXPECT_NEAR(end.y, 0.f, 1e-4f) << "it stays on the floor";
    WorldShape body = playerBody();
    body.center += end;
    EXPECT_LT(glm::length(separation(body, top)), 1e-3f) << "beside the table, not in it";
}

}  // namespace
