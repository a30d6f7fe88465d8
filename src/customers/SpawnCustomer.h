#pragma once

#include <vector>

#include "customers/TableNeed.h"
#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace customers {

// Owns the customer figures and keeps a queue in front of every registered table, bringing in
// one customer every 2 s while a slot is free. The customer in a queue's slot 0 is seated at
// the table: it cheers when the order is complete, takes the served items and walks out, and
// the others move up.
//
// Children, set in the level: 0 is the pool, whose children are both the customer templates
// and the spawn points; child k (k >= 1) is the queue of the k-th registered table, its
// children the slots (slot 0 is the seat). Every queue has as many slots as queue 1.
class SpawnCustomer : public platform::Component {
  public:
    static constexpr float kArriveSeconds = 5.f;
    static constexpr float kNextArrivalSeconds = 2.f;
    static constexpr float kTurnSeconds = 1.f;
    static constexpr float kLeaveSeconds = 10.f;
    static constexpr float kLeaveLifetime = 10.1f;
    static constexpr float kLeaveSpeed = 0.6f;
    static constexpr float kMoveUpSeconds = 1.f;
    static constexpr float kCarrySeconds = 0.5f;
    static constexpr glm::vec3 kEmojiOffset{0.f, 2.f, 0.f};
    static constexpr glm::vec3 kCarryOffset{0.f, -0.7f, 0.55f};

    std::vector<platform::Ref<TableNeed>> allTable;
    struct RunState {
        platform::Ref<SpawnCustomer> spawner;
    };
    static constexpr platform::InContext<&RunState::spawner> spawner{};
    platform::Ref<platform::GameObject> pfEmjio;

    // Registers a table that has started and brings in a customer if a slot is free.
    void AddTable(TableNeed& table);
    // The seated customer of the table cheers, with an emoji over its head.
    void CustomerActor(TableNeed& table);
    // The seated customer takes `item` (the table's holder of served items) into its hands.
    void CustomerGetItem(TableNeed& table, platform::GameObject& item);
    // The seated customer walks out and the table's queue moves up.
    void RemoveCustomer(TableNeed& table);

    void awake() override;
    void update() override;

    static void describe(platform::Fields<SpawnCustomer>& f) {
        f.field("allTable", &SpawnCustomer::allTable).field("pfEmjio", &SpawnCustomer::pfEmjio);
    }

  private:
    int waitCount() const;
    void SpawnerWait();
    void FixPos(platform::GameObject& customer);
    // The queue of `table` (a table never registered counts as the first) and its seated
    // customer, or null.
    platform::GameObject* queueOf(const TableNeed& table) const;
    platform::GameObject* seatedAt(const TableNeed& table) const;
    // Turns `customer` towards its parent on every update for a second.
    void faceParentAWhile(platform::GameObject& customer);
};

}  // namespace customers
