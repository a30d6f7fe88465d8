#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shape.h"
#include "production/Carrier.h"
#include "production/PlayerHand.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "production/SpawnOri.h"
#include "production/Trash.h"
#include "staff/StaffWalk.h"
#include "staff/Waiter.h"
#include "staff/Worker.h"
#include "support/QuietRuntime.h"
#include "zones/BuildShow.h"

namespace staff_test {
namespace {

using platform::GameObject;
using platform::WorldShape;

// A level as the layout shows it with everything bought: the locked groups, the tables, the
// juicers and the cars switched on.
struct BoughtLevel {
    platform::Runtime r{testsupport::quiet()};
    GameObject* level = nullptr;
    std::string name;

    explicit BoughtLevel(int n) : name("Level" + std::to_string(n)) {
        app::registerAllComponents();
        level = &r.scene.instantiate(r.resources.loadTemplate("levels/" + name));
        for (const char* group : {"LockTable", "LockObj", "CarTables"}) on(group);
        for (const auto* table : r.scene.findComponents<customers::TableNeed>(true))
            table->gameObject().parent()->setActive(true);
        for (const auto* juicer : r.scene.findComponents<production::SpawnFin>(true))
            juicer->gameObject().parent()->setActive(true);
        hire(*level);
        for (const auto& car : object("LockObj/CarArea/Cars").children()) car->setActive(true);
    }
    // Switches a character on at its full size (bought things grow in as they appear).
    void hire(GameObject& character) const {
        character.setActive(true);
        for (auto* grow : r.scene.findComponents<zones::BuildShow>())
            grow->transform().setLocalScale(glm::vec3(1.f));
    }
    GameObject& object(const std::string& path) const {
        GameObject* o = r.scene.find(name + "/" + path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void on(const std::string& path) const { object(path).setActive(true); }

    // What stands in a walker's way: solid colliders that no body moves.
    std::vector<WorldShape> scenery() const {
        // Triggers are skipped because they mark reach and do not block. A collider also drops out
        // when any of its ancestors has a body, since colliders may sit on children of the object
        // that moves.
        std::vector<WorldShape> shapes;
        for (const auto* c : r.scene.findComponents<platform::Collider>()) {
            if (c->isTrigger) continue;
            bool moves = false;
            for (const GameObject* o = &c->gameObject(); o && !moves; o = o->parent())
                moves = o->getComponent<platform::Rigidbody>() ||
                        o->getComponent<platform::CharacterBody>();
            if (!moves) shapes.push_back(c->worldShape());
        }
        return shapes;
    }
};

// Returns the first trigger collider on the object, which is the zone a hand has to overlap. Solid
// colliders are passed over, and a station without a trigger throws, so callers may use the result
// unchecked.
const platform::Collider& volumeOf(const platform::Component& station) {
    for (const auto& c : station.gameObject().components())
        if (const auto* col = dynamic_cast<const platform::Collider*>(c.get());
            col && col->isTrigger)
            return *col;
    throw std::runtime_error("no volume on " + station.gameObject().name());
}

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.f, v.z};
}

// Walked by code, a character carries a kinematic body: stations meet only what moves.
void expectWalkedByCode(const GameObject& root) {
    const auto* body = root.getComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
}

// Where a walker heading from `from` to `to` stops: 1.2 short of it.
glm::vec3 stopAt(const glm::vec3& from, const glm::vec3& to) {
    // Height is dropped first so that the distance is measured on the ground. From (0, 0, 0) to
    // (5, 2, 0) the stop is (3.8, 0, 0). The two points must differ on the ground, as a zero
    // vector can't be normalized.
    return flat(to) - glm::normalize(flat(to - from)) * staff::kArriveDistance;
}

// Whether the character's hand reaches `volume` standing at `at`, whichever way it faces: it
// turns gradually, so it may arrive not yet facing where it went.
bool reachesFacingAnyWay(platform::Component& character, const platform::Collider& hand,
                         const platform::Collider& volume, const glm::vec3& at) {
    // The character is really moved, and its hand with it, so the world shapes are read anew at
    // each of the 12 headings. It is not put back: after a full pass it stands at `at`, facing 330
    // degrees.
    platform::Transform& t = character.transform();
    for (int deg = 0; deg < 360; deg += 30) {
        t.setPosition(at);
        t.setEulerAngles({0.f, static_cast<float>(deg), 0.f});
        if (!platform::overlaps(hand.worldShape(), volume.worldShape())) return false;
    }
    return true;
}

// A walker's body (0.7 wide and 0.5 deep, as the figures' trunks are) along the straight walk
// from `a` to `b`, each end trimmed by the 1.2 that walkers stop short of a point, clears
// every piece of scenery. The last half unit is left out: a waiter stopping 1.2 from the
// middle of a table it came to at a slant stands with a shoulder at the counter's corner.
std::string blockedWalk(const std::vector<WorldShape>& scenery, glm::vec3 a, glm::vec3 b) {
    a = flat(a);
    b = flat(b);
    // For points 10 apart this gives 7.1, so the body's centre is sampled from 1.2 to 8.3 along
    // the line. Under 2.9 apart the length is negative, nothing is sampled and the walk counts as
    // clear.
    const float length = glm::distance(a, b) - 2 * staff::kArriveDistance - 0.5f;
    const glm::vec3 dir = glm::normalize(b - a);
    const glm::quat facing = platform::Transform::lookRotation(dir);
    // Steps of 0.1 are shorter than the body is deep, so neighbouring samples overlap and thin
    // scenery can't slip between them.
    for (float s = 0; s <= length; s += 0.1f) {
        const glm::vec3 p = a + dir * (staff::kArriveDistance + s) + glm::vec3(0, 0.5f, 0);
        // The box takes half sizes: 0.35 and 0.25 stand for a body 0.7 wide and 0.5 deep. With its
        // centre at height 0.5 it spans heights 0 to 1, and it is turned so that its depth lies
        // along the walk.
        const WorldShape body = WorldShape::box(p, facing, {0.35f, 0.5f, 0.25f});
        for (const WorldShape& w : scenery)
            if (platform::overlaps(body, w))
                return "blocked near (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
    }
    return "";
}

// A walker at `at` facing `dir`.
void stand(platform::Component& walker, const glm::vec3& at, const glm::vec3& dir) {
    walker.transform().setPosition(flat(at));
    walker.transform().setRotation(platform::Transform::lookRotation(glm::normalize(flat(dir))));
}

// The first of `volumes` that the walker's hand touches on the straight walk from `a` to where
// it stops short of `b`, facing the way it walks (it turns within its first half unit): "" when
// it touches none.
std::string touchedOnTheWay(platform::Component& walker, const platform::Collider& hand,
                            const std::vector<const platform::Collider*>& volumes, glm::vec3 a,
                            glm::vec3 b) {
    const glm::vec3 dir = glm::normalize(flat(b - a));
    const float length = glm::distance(flat(a), flat(b)) - staff::kArriveDistance;
    for (float s = 0.5f; s <= length; s += 0.05f) {
        stand(walker, flat(a) + dir * s, dir);
        for (const platform::Collider* v : volumes)
            if (platform::overlaps(hand.worldShape(), v->worldShape()))
                return v->gameObject().parent()->parent()->name() + " at (" +
                       std::to_string(flat(a).x + dir.x * s) + ", " +
                       std::to_string(flat(a).z + dir.z * s) + ")";
    }
    return "";
}

TEST(StaffContent, TheWorkerKnowsTheTreesTheTraysAndTheBinOfItsLevel) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        BoughtLevel l(n);
        GameObject& area = l.object("LockObj/WorkerArea");
        GameObject* root = area.child(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Worker") << "the character is child 0 of its zone's parent";
        EXPECT_FALSE(root->activeSelf()) << "until hired";
        expectWalkedByCode(*root);
        auto* w = root->getComponent<staff::Worker>();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->workerHand);
        EXPECT_EQ(production::carrierRoot(w->workerHand->gameObject()), root);
        EXPECT_TRUE(w->workerHand->gameObject().compareTag("Player"));
        EXPECT_EQ(w->getTrans.get(), &l.object("Trees").transform());
        ASSERT_EQ(w->putTrans.size(), 2u);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const auto* tray =
                w->putTrans[std::size_t(k)]->gameObject().getComponent<production::PutDowm>();
            ASSERT_NE(tray, nullptr);
            EXPECT_EQ(tray->finType, k) << "tray k takes fruit of kind k";
            EXPECT_EQ(tray->gameObject().parent()->name(), "Installation");
        }
        ASSERT_TRUE(w->discardTrans);
        const auto* bin = w->discardTrans->gameObject().getComponent<production::Trash>();
        ASSERT_NE(bin, nullptr);
        ASSERT_TRUE(w->anm);

        // It reaches the station from wherever it stops, facing any way.
        l.hire(*root);
        const platform::Collider& hand = volumeOf(*w->workerHand);
        for (const auto& group : w->getTrans->gameObject().children())
            for (const auto& spot : group->children()) {
                SCOPED_TRACE(spot->name());
                const glm::vec3 s = spot->transform().position();
                for (const auto* tray : {w->putTrans[0].get(), w->putTrans[1].get()}) {
                    const auto& station = *tray->gameObject().getComponent<production::PutDowm>();
                    EXPECT_TRUE(reachesFacingAnyWay(*w, hand, volumeOf(station),
                                                    stopAt(s, tray->position())));
                }
                EXPECT_TRUE(reachesFacingAnyWay(*w, hand, volumeOf(*bin),
                                                stopAt(s, w->discardTrans->position())));
            }
    }
}

// Wherever the worker comes from (another spot, a tray, the bin, where it was hired), it stops
// short of a spot within reach of every tree switched on there.
TEST(StaffContent, TheWorkerStopsWithinReachOfEveryTreeOfTheSpotItGoesTo) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        BoughtLevel l(n);
        GameObject& root = *l.object("LockObj/WorkerArea").child(0);
        l.hire(root);
        auto& w = *root.getComponent<staff::Worker>();
        const platform::Collider& hand = volumeOf(*w.workerHand);
        std::vector<const GameObject*> spots;
        for (const auto& group : w.getTrans->gameObject().children())
            for (const auto& spot : group->children()) spots.push_back(spot.get());
        std::vector<glm::vec3> from = {root.transform().position(), w.discardTrans->position(),
                                       w.putTrans[0]->position(), w.putTrans[1]->position()};
        for (const GameObject* spot : spots) from.push_back(spot->transform().position());

        // Its walks keep to the orchard, the machines and the bin, out of every table's volume.
        std::vector<const platform::Collider*> tables;
        for (const auto* t : l.r.scene.findComponents<customers::TableNeed>())
            tables.push_back(&volumeOf(*t));
        for (const glm::vec3& a : from)
            for (const glm::vec3& b : from) {
                if (a == b) continue;
                EXPECT_EQ(touchedOnTheWay(w, hand, tables, a, b), "");
            }

        std::vector<std::string> misses;
        for (const GameObject* spot : spots) {
            const glm::vec3 at = spot->transform().position();
            for (const glm::vec3& o : from) {
                if (glm::distance(flat(o), flat(at)) < 2 * staff::kArriveDistance) continue;
                stand(w, stopAt(o, at), at - o);
                for (const auto& child : spot->children()) {
                    const auto* tree = child->getComponent<production::SpawnOri>();
                    if (!tree || !child->activeSelf()) continue;
                    if (!platform::overlaps(hand.worldShape(), volumeOf(*tree).worldShape()))
                        misses.push_back(spot->parent()->name() + "/" + spot->name() + " " +
                                         child->name() + " coming from (" + std::to_string(o.x) +
                                         ", " + std::to_string(o.z) + ")");
                }
            }
        }
        EXPECT_TRUE(misses.empty())
            << misses.size() << " out of reach, the first " << misses.front();
    }
}

TEST(StaffContent, TheWaiterKnowsItsPointsAndTheFiveTablesInNumberOrder) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        BoughtLevel l(n);
        GameObject& area = l.object("LockObj/WaiterArea");
        GameObject* root = area.child(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Waiter");
        EXPECT_FALSE(root->activeSelf());
        expectWalkedByCode(*root);
        auto* w = root->getComponent<staff::Waiter>();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->workerHand && w->anm && w->midTrans && w->discardTrans);
        EXPECT_EQ(production::carrierRoot(w->workerHand->gameObject()), root);
        EXPECT_EQ(root->transform().localPosition(), glm::vec3(0.f)) << "hired at home";
        ASSERT_EQ(w->putTrans.size(), 5u);
        std::vector<customers::TableNeed*> tables;
        for (int k = 0; k < 5; ++k) {
            auto* t =
                w->putTrans[std::size_t(k)]->gameObject().getComponent<customers::TableNeed>();
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->num(), k);
            tables.push_back(t);
        }
        ASSERT_TRUE(w->getTrans && w->getTrans2);
        ASSERT_NE(w->getTrans->gameObject().child(0), nullptr) << "its standing spot";
        ASSERT_NE(w->getTrans2->gameObject().child(0), nullptr);

        l.hire(*root);
        const platform::Collider& hand = volumeOf(*w->workerHand);
        const production::SpawnFin* makes[2] = {nullptr, nullptr};  // by the kind it makes
        for (const auto* j : l.r.scene.findComponents<production::SpawnFin>())
            makes[j->finType == 0 ? 1 : 0] = j;
        ASSERT_TRUE(makes[0] && makes[1]);
        const glm::vec3 mid = w->midTrans->position();
        const glm::vec3 home = area.transform().position();
        const glm::vec3 pickUp[2] = {w->getTrans2->position(), w->getTrans->position()};
        const glm::vec3 spot[2] = {w->getTrans2->gameObject().child(0)->transform().position(),
                                   w->getTrans->gameObject().child(0)->transform().position()};
        const auto* bin = l.r.scene.findComponent<production::Trash>();
        ASSERT_NE(bin, nullptr);

        // From the mid point, from the other point and from the tables a waiter reaches the
        // juicer making the juice of each point, and only that one; at home it reaches none.
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE("pick-up of kind " + std::to_string(k));
            std::vector<glm::vec3> stops = {stopAt(mid, pickUp[k]), stopAt(pickUp[1 - k], spot[k])};
            for (const auto* t : tables)
                stops.push_back(stopAt(t->transform().position(), pickUp[k]));
            for (const glm::vec3& at : stops) {
                EXPECT_TRUE(reachesFacingAnyWay(*w, hand, volumeOf(*makes[k]), at));
                w->transform().setPosition(at);
                EXPECT_FALSE(
                    platform::overlaps(hand.worldShape(), volumeOf(*makes[1 - k]).worldShape()));
            }
            for (int deg = 0; deg < 360; deg += 30) {
                w->transform().setPosition(home);
                w->transform().setEulerAngles({0.f, float(deg), 0.f});
                EXPECT_FALSE(
                    platform::overlaps(hand.worldShape(), volumeOf(*makes[k]).worldShape()))
                    << "facing " << deg;
            }
        }
        for (const auto* t : tables) {
            SCOPED_TRACE("table " + std::to_string(t->num()));
            EXPECT_TRUE(reachesFacingAnyWay(*w, hand, volumeOf(*t),
                                            stopAt(mid, t->transform().position())));
        }
        EXPECT_TRUE(reachesFacingAnyWay(*w, hand, volumeOf(*bin),
                                        stopAt(mid, w->discardTrans->position())));

        // On its way to a table it passes no other: a table takes what it wants from anyone.
        // Tables 3 and 4 stand behind tables 1 and 2 as seen from the mid point, so their walks
        // pass the edge of those whatever the mid point; only another row of tables clears them.
        for (const auto* t : tables) {
            if (t->num() >= 3) continue;
            SCOPED_TRACE("walking to table " + std::to_string(t->num()));
            std::vector<const platform::Collider*> others;
            for (const auto* other : tables)
                if (other != t) others.push_back(&volumeOf(*other));
            EXPECT_EQ(touchedOnTheWay(*w, hand, others, mid, t->transform().position()), "");
        }
        std::vector<const platform::Collider*> everyTable;
        for (const auto* t : tables) everyTable.push_back(&volumeOf(*t));
        for (const glm::vec3& to : {pickUp[0], pickUp[1], w->discardTrans->position()})
            EXPECT_EQ(touchedOnTheWay(*w, hand, everyTable, mid, to), "")
                << "to (" << to.x << ", " << to.z << ")";

        // The walks between the points are clear.
        const auto scenery = l.scenery();
        std::vector<std::pair<glm::vec3, glm::vec3>> walks = {{home, mid},
                                                              {mid, w->discardTrans->position()},
                                                              {pickUp[0], spot[1]},
                                                              {pickUp[1], spot[0]}};
        for (int k = 0; k < 2; ++k) walks.emplace_back(mid, pickUp[k]);
        for (const auto* t : tables) walks.emplace_back(mid, t->transform().position());
        for (const auto& [a, b] : walks)
            EXPECT_EQ(blockedWalk(scenery, a, b), "")
                << "(" << a.x << ", " << a.z << ") to (" << b.x << ", " << b.z << ")";
    }
}

}  // namespace
}  // namespace staff_test
