#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "customers/SpawnCustomer.h"
#include "customers/TableNeed.h"
#include "customers/TableZone.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/render_data/Animator.h"
#include "production/PlayerHand.h"
#include "support/GameItems.h"
#include "support/QuietRuntime.h"

namespace customers_test {

// One frame is one physics tick of 0.02 s in these tests.
inline constexpr double kTick = 0.02;
inline int ticksIn(double seconds) {
    return static_cast<int>(seconds / kTick + 0.5);
}

// A purchase zone that only knows its table number, standing in for the one the zones sell.
class NumberedZone : public platform::Component, public customers::TableZone {
  public:
    int num = 0;
    int tableNum() const override { return num; }
};

// A carrier as the game builds one: root (named "Player", "Waiter" or "Worker") / Model / Hand,
// the hand holding the stack and a trigger tagged "Player".
struct Carrier {
    platform::GameObject* root = nullptr;
    platform::GameObject* hand = nullptr;
    production::PlayerHand* stack = nullptr;

    void moveTo(const glm::vec3& p) const { root->transform().setPosition(p); }
};

// The smallest service floor: a customer spawner whose pool holds two looks of the game, one
// queue of `slots` slots per table, and tables made from the game's table template, each in its
// zone parent (Bought / Table, with a numbered zone at child 1).
class ServiceScene {
  public:
    static constexpr glm::vec3 kSpawner{0.f, 0.f, -10.f};
    static constexpr float kTableSpacing = 5.f;
    // Stands where its hand reaches the table at `table`; far away reaches nothing.
    static constexpr glm::vec3 kAtTable{0.f, 0.f, 1.5f};
    static constexpr glm::vec3 kFarAway{0.f, 0.f, 30.f};

    explicit ServiceScene(int queues = 2, int slots = 3,
                          platform::RuntimeOptions options = testsupport::quiet())
        : r(options) {
        app::registerAllComponents();
        platform::ComponentRegistry::instance().add<NumberedZone>("NumberedZone");
        // Juicer 0 is built, as it is before any table can be bought.
        r.prefs().setInt("buildLevel0", 1);
        platform::GameObject& root = r.scene.createObject("Customers");
        root.transform().setPosition(kSpawner);
        platform::GameObject& pool = r.scene.createObject("Pool", &root);
        pool.setActive(false);
        const char* looks[] = {"templates/customers/Jogger", "templates/customers/Kid"};
        for (int i = 0; i < 2; ++i) {
            platform::GameObject& look =
                r.scene.instantiate(r.resources.loadTemplate(looks[i]), &pool);
            look.transform().setLocalPosition({i == 0 ? -2.f : 2.f, 0.f, 0.f});
        }
        for (int q = 0; q < queues; ++q) {
            platform::GameObject& queue =
                r.scene.createObject("Queue" + std::to_string(q + 1), &root);
            queue.transform().setPosition({kTableSpacing * static_cast<float>(q), 0.f, -1.3f});
            for (int s = 0; s < slots; ++s)
                r.scene.createObject("Slot" + std::to_string(s), &queue)
                    .transform()
                    .setLocalPosition({0.f, 0.f, -1.2f * static_cast<float>(s)});
        }
        spawner = &root.addComponent<customers::SpawnCustomer>();
        spawner->pfEmjio = platform::Ref<platform::GameObject>::fromId(
            r.resources.loadTemplate("templates/customers/Emoji").id());
    }

    // Table `num` at x = 5 num, not bought yet: open() switches it on and it starts on the
    // next frame.
    customers::TableNeed& addTable(int num) {
        platform::GameObject& area = r.scene.createObject("TableArea" + std::to_string(num));
        area.transform().setPosition({kTableSpacing * static_cast<float>(num), 0.f, 0.f});
        platform::GameObject& bought =
            r.scene.instantiate(r.resources.loadTemplate("templates/customers/TableSet"), &area);
        bought.setActive(false);
        r.scene.createObject("Zone", &area).addComponent<NumberedZone>().num = num;
        auto* table = bought.child(0)->getComponent<customers::TableNeed>();
        tables.push_back(table);
        return *table;
    }
    customers::TableNeed& openTable(int num) {
        customers::TableNeed& t = addTable(num);
        open(t);
        return t;
    }
    static void open(customers::TableNeed& table) { table.gameObject().parent()->setActive(true); }

    Carrier carrier(const std::string& rootName = "Player", glm::vec3 at = kFarAway) {
        Carrier c;
        c.root = &r.scene.createObject(rootName);
        c.root->addComponent<platform::CharacterBody>();
        platform::GameObject& model = r.scene.createObject("Model", c.root);
        c.hand = &r.scene.createObject("Hand", &model);
        c.hand->setTag("Player");
        c.hand->transform().setLocalPosition({0.f, 0.f, 0.3f});
        c.stack = &c.hand->addComponent<production::PlayerHand>();
        auto& box = c.hand->addComponent<platform::BoxCollider>();
        box.isTrigger = true;
        box.center = {0.f, 0.9f, 0.1f};
        box.size = {1.1f, 1.8f, 1.4f};
        c.moveTo(at);
        return c;
    }
    // Where a carrier stands to reach table `num`.
    static glm::vec3 atTable(int num) {
        return kAtTable + glm::vec3(kTableSpacing * static_cast<float>(num), 0.f, 0.f);
    }

    // A ready juice of `kind` (0 tomato, 1 orange) on top of `c`'s pile.
    void giveJuice(const Carrier& c, int kind) {
        c.stack->GetItem(&testsupport::makeItem(r, static_cast<production::SpawnType>(kind), true));
    }

    void tick(int n = 1) { r.frames(n, kTick); }
    void seconds(double s) { tick(ticksIn(s)); }

    platform::GameObject* queue(int k) const {
        return spawner->gameObject().child(static_cast<std::size_t>(k));
    }
    platform::GameObject* seated(int table) const { return customerAt(table, 0); }
    platform::GameObject* customerAt(int table, int slot) const {
        platform::GameObject* q = queue(table + 1);
        platform::GameObject* s = q ? q->child(static_cast<std::size_t>(slot)) : nullptr;
        return s ? s->child(0) : nullptr;
    }
    int waiting(int table) const {
        int n = 0;
        for (const auto& slot : queue(table + 1)->children())
            n += static_cast<int>(slot->childCount());
        return n;
    }
    static bool param(const platform::GameObject* customer, const char* name) {
        auto* a = customer ? customer->getComponent<platform::Animator>() : nullptr;
        return a && a->getBool(name);
    }
    static float speed(const platform::GameObject* customer) {
        auto* a = customer ? customer->getComponent<platform::Animator>() : nullptr;
        return a ? a->getFloat("Speed") : -1.f;
    }

    platform::Runtime r;
    customers::SpawnCustomer* spawner = nullptr;
    std::vector<customers::TableNeed*> tables;
};

}  // namespace customers_test
