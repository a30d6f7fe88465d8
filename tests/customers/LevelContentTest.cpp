/*
 * Loads the four level templates one after another and checks the object tree that the customer
 * code depends on: tables, queues, customer looks and starting coins. Parts are mostly found by
 * child position, so reordering children in a level breaks these checks even when nothing is
 * missing. Each level gets its own runtime and no frame is run, so what is seen is the state right
 * after instantiation. A failed ASSERT ends the whole test, leaving later levels unchecked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Registration.h"
#include "customers/SpawnCustomer.h"
#include "customers/StartCoin.h"
#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render_data/Animator.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "progress/LevelProcess.h"
#include "support/QuietRuntime.h"

namespace {

// What a look is drawn with, to tell the looks apart: every part's shape, pose and colour.
std::string lookOf(const platform::GameObject& o) {
    // Only direct children with a mesh count, in child order. Of the position just the height goes
    // in, and of the colour just red and green, so looks that differ only in x, z or blue compare
    // as equal.
    std::string out;
    for (const auto& part : o.children())
        if (auto* m = part->getComponent<platform::MeshRenderer>()) {
            const glm::vec3 p = part->transform().localPosition();
            out += part->name() + std::to_string(int(m->primitive)) + std::to_string(p.y) +
                   std::to_string(m->color.r) + std::to_string(m->color.g) + ";";
        }
    return out;
}

// Each level as shipped holds the five tables, the spawner with a queue in front of each and
// the starting coins, with the child structure the table, the spawner and the pile rely on.
TEST(CustomerContent, EveryLevelHasFiveTablesTheirQueuesAndTheStartingCoins) {
    app::registerAllComponents();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        platform::Runtime r(testsupport::quiet());
        platform::GameObject& level =
            r.scene.instantiate(r.resources.loadTemplate("levels/Level" + std::to_string(n)));
        const auto* process = level.getComponent<progress::LevelProcess>();
        ASSERT_NE(process, nullptr);

        // The flag is needed to find inactive objects too: every table here stands under a parent
        // that is switched off. The index in this list is used below as the table's number.
        const auto tables = r.scene.findComponents<customers::TableNeed>(true);
        ASSERT_EQ(tables.size(), 5u);
        // The shared reference must already point at this level's spawner, though no frame has
        // run.
        auto* spawner = customers::SpawnCustomer::spawner.get();
        ASSERT_NE(spawner, nullptr);
        ASSERT_TRUE(spawner->pfEmjio);
        const platform::GameObject& root = spawner->gameObject();
        ASSERT_EQ(root.childCount(), 6u) << "the pool and a queue per table";
        // The first queue sets the slot count that the other four must match.
        const std::size_t slots = root.child(1)->childCount();
        EXPECT_GE(slots, 3u);
        EXPECT_LE(slots, 4u);

        for (std::size_t i = 0; i < tables.size(); ++i) {
            SCOPED_TRACE(i);
            const customers::TableNeed& t = *tables[i];
            const platform::GameObject& table = t.gameObject();
            // The object between table and area is the one switched off until the purchase. The
            // purchase zone hangs on the area itself, outside that hidden part.
            const platform::GameObject* area = table.parent()->parent();
            EXPECT_EQ(area->name(), "TableArea" + std::to_string(i)) << "in tree order by number";
            EXPECT_NE(area->child(1), nullptr) << "its purchase zone";
            EXPECT_FALSE(table.parent()->activeSelf()) << "not bought";
            ASSERT_GE(table.childCount(), 2u);
            // The hidden holder is child 0 and the coin lies inside it. The coin keeps its own
            // active flag, so a copy placed under a visible parent appears at once.
            const platform::GameObject* coin = table.child(0)->child(0);
            ASSERT_NE(coin, nullptr);
            EXPECT_FALSE(table.child(0)->activeSelf()) << "the coin template is hidden";
            EXPECT_TRUE(coin->activeSelf()) << "so that its clones show";
            ASSERT_NE(coin->getComponent<platform::Rigidbody>(), nullptr);
            EXPECT_NE(coin->child(0), nullptr) << "the part that turns";
            EXPECT_FALSE(table.child(1)->activeSelf()) << "the pile shows once paid";
            const auto* trigger = table.getComponent<platform::BoxCollider>();
            ASSERT_TRUE(trigger && trigger->isTrigger);
            ASSERT_TRUE(t.showImg);
            EXPECT_GE(t.showImg->gameObject().childCount(), 2u) << "a badge per kind";
            EXPECT_NE(t.showImg->canvas(), nullptr);

            // Its queue stands in front of it, with room between the slots.
            const platform::GameObject* queue = root.child(i + 1);
            ASSERT_EQ(queue->childCount(), slots);
            const glm::vec3 at = table.transform().position();
            const glm::vec3 seat = queue->child(0)->transform().position();
            EXPECT_NEAR(seat.x, at.x, 1e-4f);
            // In front means towards lower z, by more than 0.8 from the table's centre and at the
            // same x.
            EXPECT_LT(seat.z, at.z - 0.8f);
            // Starts at 1 because each slot is measured against the one before it.
            for (std::size_t s = 1; s < slots; ++s)
                EXPECT_GT(glm::distance(queue->child(s)->transform().position(),
                                        queue->child(s - 1)->transform().position()),
                          1.f);
        }

        // The pool: at least four looks, all different, each a figure that turns to the player.
        const platform::GameObject& pool = *root.child(0);
        EXPECT_FALSE(pool.activeSelf()) << "templates and spawn points, not customers";
        // Equal looks fall together in a set, so it matches the pool's child count only if no two
        // are alike.
        std::set<std::string> looks;
        for (const auto& look : pool.children()) {
            auto* a = look->getComponent<platform::Animator>();
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->rig, "figure");
            // A look must start at rest, with no walk already set in the template.
            EXPECT_FALSE(a->getBool("Walk"));
            looks.insert(lookOf(*look));
        }
        EXPECT_GE(looks.size(), 4u);
        EXPECT_EQ(looks.size(), pool.childCount());

        // The starting coins sit at the level's startCoin.
        ASSERT_TRUE(process->startCoin);
        const auto* pile = process->startCoin->gameObject().getComponent<customers::StartCoin>();
        ASSERT_NE(pile, nullptr);
        // Each child is one coin of the pile, built like the tables' coin template with a body and
        // an inner part, and it must have a collider as well.
        EXPECT_GE(pile->gameObject().childCount(), 8u);
        EXPECT_LE(pile->gameObject().childCount(), 12u);
        for (const auto& c : pile->gameObject().children()) {
            EXPECT_NE(c->getComponent<platform::Rigidbody>(), nullptr);
            EXPECT_NE(c->getComponent<platform::BoxCollider>(), nullptr);
            EXPECT_NE(c->child(0), nullptr);
        }
    }
}

}  // namespace
