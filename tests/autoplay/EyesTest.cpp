/*
 * Checks that an Eyes object reused between looks reports a table just as a newly made one does.
 * The session runs only at the beginning; afterwards the test edits the scene directly and looks
 * again without stepping a frame, so the edits alone can cause a difference. Six edits build on
 * each other, then the table is hidden in two ways and brought back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "autoplay/View.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "support/BuiltSave.h"
#include "support/TempFolder.h"

namespace autoplay_test {
namespace {

// Compares floats exactly, without a tolerance: kept and fresh eyes look at the same unchanged
// scene, so their results should be identical.
bool sameShape(const platform::WorldShape& a, const platform::WorldShape& b) {
    return a.kind == b.kind && a.center == b.center && a.axes == b.axes && a.half == b.half &&
           a.radius == b.radius;
}

// Eyes kept from frame to frame measure a station's volume once and keep it while it stands
// still: what they see must stay what fresh eyes see when the station, or the object that
// carries it, moves, turns or grows, when its trigger changes size, and when it goes.
TEST(Eyes, KeptEyesSeeAStationAsFreshEyesDoWhateverChangesAboutIt) {
    // Declared before the session, so it is destroyed after it and the folder outlives the running
    // game.
    testsupport::TempFolder dir;
    testsupport::writeBuiltSave(dir.path(), 1, 0);
    app::Options o;
    o.headless = true;
    o.fps = 50;
    o.dataDir = dir.path().string();
    app::Session session(o, std::make_unique<app::HeadlessFrontEnd>(o.fps));
    session.runtime().log.setEchoToStderr(false);
    // 50 frames at 50 a second give the level one second to start.
    for (int i = 0; i < 50; ++i) session.step();

    autoplay::Eyes kept;
    const autoplay::View first = kept.look(session.runtime());
    ASSERT_TRUE(first.playing);
    ASSERT_FALSE(first.tables.empty());
    // The table is followed by its id, so the later lookups do not depend on its place in the
    // list.
    const platform::ObjectId tableId = first.tables[0].object;
    auto* table = platform::ObjectTable::findAs<platform::GameObject>(tableId);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->parent(), nullptr);
    platform::BoxCollider* trigger = nullptr;
    // Takes the first box that is both a trigger and active, passing over solid or disabled ones.
    // The later edits to size, centre and enabled state all go to this collider.
    for (platform::BoxCollider* c : table->getComponents<platform::BoxCollider>())
        if (c->isTrigger && c->isActiveAndEnabled()) {
            trigger = c;
            break;
        }
    ASSERT_NE(trigger, nullptr) << "the first table's trigger is a box";

    const auto tableIn = [&](const autoplay::View& v) -> const autoplay::TableSeen* {
        return v.table(tableId);
    };
    // The edits are stored as functions and run one at a time in the loop below. None is undone,
    // so the order matters: the trigger grows on a table already moved, turned and scaled.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"the table moves",
         [&] {
             table->transform().setLocalPosition({1.f, 0.f, 2.f});
         }},
        {"what carries it moves",
         [&] {
             // Shifts the parent only: the table's local position stays the same while its place
             // in the world changes.
             platform::Transform& up = table->parent()->transform();
             up.setLocalPosition(up.localPosition() + glm::vec3(0.5f, 0.f, 0.f));
         }},
        {"the table turns",
         [&] {
             table->transform().setLocalEulerAngles({0.f, 30.f, 0.f});
         }},
        {"the table grows",
         [&] {
             table->transform().setLocalScale({1.5f, 1.f, 1.5f});
         }},
        {"its trigger grows", [&] { trigger->size *= 2.f; }},
        {"its trigger moves on the table", [&] { trigger->center.x += 0.25f; }},
    };
    platform::WorldShape before = first.tables[0].trigger;
    for (const auto& c : changes) {
        c.make();
        const autoplay::View seen = kept.look(session.runtime());
        const autoplay::View fresh = autoplay::Eyes().look(session.runtime());
        ASSERT_NE(tableIn(seen), nullptr) << c.change;
        ASSERT_NE(tableIn(fresh), nullptr) << c.change;
        EXPECT_TRUE(sameShape(tableIn(seen)->trigger, tableIn(fresh)->trigger)) << c.change;
        // Guards against an edit without effect: if the volume equalled the previous one, the
        // match with fresh eyes would prove nothing about noticing changes.
        EXPECT_FALSE(sameShape(tableIn(seen)->trigger, before)) << c.change;
        EXPECT_EQ(tableIn(seen)->position, tableIn(fresh)->position) << c.change;
        // Each edit is measured against the one before, and after the loop this holds the volume
        // with all six applied.
        before = tableIn(seen)->trigger;
    }

    trigger->setEnabled(false);
    EXPECT_EQ(tableIn(kept.look(session.runtime())), nullptr) << "nobody walks into it now";
    trigger->setEnabled(true);
    table->setActive(false);
    EXPECT_EQ(tableIn(kept.look(session.runtime())), nullptr) << "switched off";
    table->setActive(true);
    const autoplay::View back = kept.look(session.runtime());
    ASSERT_NE(tableIn(back), nullptr);
    // Coming back must restore the last volume, not the one from the first look.
    EXPECT_TRUE(sameShape(tableIn(back)->trigger, before));
}

}  // namespace
}  // namespace autoplay_test
