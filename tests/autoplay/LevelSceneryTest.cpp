#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shape.h"
#include "platform/render_data/MeshRenderer.h"
#include "support/QuietRuntime.h"

namespace autoplay_test {
namespace {

using platform::Bounds;
using platform::GameObject;

// The floor plan of a shape: its box's bounds, seen from above.
Bounds footprint(const GameObject& o) {
    const platform::Transform& t = o.transform();
    Bounds b =
        platform::WorldShape::box(t.position(), t.rotation(), t.lossyScale() * 0.5f).bounds();
    b.min.y = -1.f;
    b.max.y = 1.f;
    return b;
}

Bounds grown(Bounds b, float by) {
    b.min -= glm::vec3(by, 0, by);
    b.max += glm::vec3(by, 0, by);
    return b;
}

bool inside(const Bounds& inner, const Bounds& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.z >= outer.min.z &&
           inner.max.z <= outer.max.z;
}

void shapesUnder(const GameObject& o, std::vector<const GameObject*>& out) {
    if (o.getComponent<platform::MeshRenderer>()) out.push_back(&o);
    for (const auto& c : o.children()) shapesUnder(*c, out);
}

std::string where(const Bounds& b) {
    // Appended piece by piece: GCC 12 warns falsely on `"(" + std::string` at -O3.
    std::string text = "(";
    text += std::to_string(b.min.x) + ".." + std::to_string(b.max.x) + ", ";
    text += std::to_string(b.min.z) + ".." + std::to_string(b.max.z) + ")";
    return text;
}

class LevelScenery : public ::testing::TestWithParam<int> {};

// The scenery frames the play area and stays out of the game's way: a piece whose floor plan
// reaches over the floor stands in the strip along the walls, and none reaches over the
// volume of a zone, station or table (every one the level may ever switch on, a margin
// around it) or over a spot where customers queue or the waiter stops.
TEST_P(LevelScenery, StandsAlongTheWallsClearOfEveryVolumeAndSpot) {
    app::registerAllComponents();
    platform::Runtime r(testsupport::quiet());
    const std::string name = "Level" + std::to_string(GetParam());
    GameObject& level = r.scene.instantiate(r.resources.loadTemplate("levels/" + name));
    const GameObject* scenery = nullptr;
    for (const auto& c : level.children())
        if (c->name() == "Scenery") scenery = c.get();
    ASSERT_NE(scenery, nullptr);
    const GameObject* ground = r.scene.find(name + "/Arena/Ground");
    ASSERT_NE(ground, nullptr);
    const Bounds floor = footprint(*ground);
    // Inside this the floor is the game's: nothing of the scenery stands there.
    const Bounds play = grown(floor, -1.0f);

    std::vector<Bounds> keepClear;
    for (const auto* c : r.scene.findComponents<platform::Collider>(true)) {
        bool moves = false;
        for (const GameObject* o = &c->gameObject(); o && !moves; o = o->parent())
            moves = o->getComponent<platform::Rigidbody>() ||
                    o->getComponent<platform::CharacterBody>();
        if (c->isTrigger && !moves) keepClear.push_back(grown(c->worldShape().bounds(), 0.5f));
    }
    ASSERT_GT(keepClear.size(), 20u);
    for (const char* group : {"Customers", "WaiterPoints"})
        for (const auto& spot : r.scene.find(name + "/" + group)->children()) {
            const glm::vec3 p = spot->transform().position();
            keepClear.push_back({p - glm::vec3(0.8f, 1, 0.8f), p + glm::vec3(0.8f, 1, 0.8f)});
        }

    std::vector<const GameObject*> shapes;
    shapesUnder(*scenery, shapes);
    ASSERT_GT(shapes.size(), 50u);
    std::string faults;
    for (const GameObject* s : shapes) {
        const Bounds b = footprint(*s);
        if (!b.meets(floor)) continue;
        const std::string what = s->parent()->name() + "/" + s->name() + " " + where(b);
        if (b.meets(play)) faults += what + " stands out on the floor\n";
        for (const Bounds& k : keepClear)
            if (b.meets(k)) {
                faults += what + " reaches over " + where(k) + "\n";
                break;
            }
    }
    EXPECT_EQ(faults, "");
    // The fixture sees what it claims: the floor's corners hold scenery.
    int onFloor = 0;
    for (const GameObject* s : shapes) onFloor += inside(footprint(*s), floor);
    EXPECT_GT(onFloor, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenery, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace autoplay_test
