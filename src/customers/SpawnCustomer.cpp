/*
 * Brings customers into the queues, seats them and sends them off, with the scene's hierarchy as
 * the record of who is where: a slot is taken when it has a child. AddTable calls SpawnerWait,
 * which fills one slot and books its own next run until no slot is free; RemoveCustomer calls it
 * again when a full queue has moved up. Customers are given their slot first and then glide to its
 * origin, so a slot counts as taken from the moment someone sets off for it. The seated customer
 * found by seatedAt may therefore still be walking.
 */
#include "customers/SpawnCustomer.h"

#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "platform/render_data/Animator.h"
#include "player/Blend.h"
#include "player/PlayerMove.h"

namespace customers {
namespace {

constexpr int kPool = 0;

void setBool(platform::GameObject& customer, const char* name, bool value) {
    if (auto* a = customer.getComponent<platform::Animator>()) a->setBool(name, value);
}

// A customer that has walked to its queue's first slot sits down on the table's stool; the
// queue's other slots stand. Only the drawing reads "Sit".
void settle(platform::GameObject& customer) {
    setBool(customer, "Walk", false);
    const platform::GameObject* slot = customer.parent();
    const platform::GameObject* queue = slot ? slot->parent() : nullptr;
    // The slot is read from the parent when the walk ends, so a customer that changed slots is
    // judged by the one it has now.
    setBool(customer, "Sit", queue && queue->child(0) == slot);
}

// A null slot counts as not occupied. RemoveCustomer relies on this to stop before it reads the
// slot's child, while SpawnerWait tests for null itself.
bool occupied(const platform::GameObject* slot) {
    return slot && slot->childCount() > 0;
}

}  // namespace

void SpawnCustomer::awake() {
    spawner = this;
}

void SpawnCustomer::update() {
    // Key A sends the first table's customer away whatever the state of its order.
    if (!platform::rt().input.keyWentDown("A") || allTable.empty()) return;
    if (TableNeed* first = allTable.front().get()) RemoveCustomer(*first);
}

// Queue 1 stands for all queues. Without it the result is 0 and the loops over slots do nothing.
int SpawnCustomer::waitCount() const {
    const platform::GameObject* queue = gameObject().child(1);
    return queue ? static_cast<int>(queue->childCount()) : 0;
}

platform::GameObject* SpawnCustomer::queueOf(const TableNeed& table) const {
    std::size_t index = 0;
    for (std::size_t i = 0; i < allTable.size(); ++i) {
        if (allTable[i].get() == &table) {
            index = i;
            break;
        }
    }
    // Child 0 is the pool, so the table at index 2 has its queue at child 3. The order of allTable
    // must therefore match the order of the queues in the level.
    return gameObject().child(index + 1);
}

platform::GameObject* SpawnCustomer::seatedAt(const TableNeed& table) const {
    const platform::GameObject* queue = queueOf(table);
    const platform::GameObject* seat = queue ? queue->child(0) : nullptr;
    return seat ? seat->child(0) : nullptr;
}

void SpawnCustomer::AddTable(TableNeed& table) {
    allTable.emplace_back(table);
    SpawnerWait();
}

void SpawnCustomer::SpawnerWait() {
    platform::GameObject* slot = nullptr;
    std::size_t owner = 0;
    const int slots = waitCount();
    // Searches queue by queue and front to back, so the first table's queue fills up before the
    // second table gets anyone. Here k is the child number, hence the table index k - 1.
    for (std::size_t k = 1; k <= allTable.size() && !slot; ++k) {
        const platform::GameObject* queue = gameObject().child(k);
        for (int s = 0; queue && s < slots && !slot; ++s) {
            platform::GameObject* candidate = queue->child(static_cast<std::size_t>(s));
            if (candidate && !occupied(candidate)) {
                slot = candidate;
                owner = k - 1;
            }
        }
    }
    const platform::GameObject* pool = gameObject().child(kPool);
    // Returning here books no further run, so arrivals stop until AddTable or RemoveCustomer calls
    // this again.
    if (!slot || !pool || pool->childCount() == 0) return;

    platform::Runtime& r = platform::rt();
    const int poolSize = static_cast<int>(pool->childCount());
    // The figure and the starting point are drawn separately, so a customer may set out from
    // another template's place.
    const platform::GameObject& look =
        *pool->child(static_cast<std::size_t>(r.random.range(0, poolSize)));
    const platform::GameObject& spawnPoint =
        *pool->child(static_cast<std::size_t>(r.random.range(0, poolSize)));
    platform::GameObject& customer = r.scene.instantiate(look);
    // Placed in the world before it joins the slot, so that the walk leads from the spawn point to
    // the slot's origin, local zero.
    customer.transform().setPosition(spawnPoint.transform().position());
    customer.setParent(slot, true);
    setBool(customer, "Walk", true);

    const platform::Ref<platform::GameObject> customerRef(customer);
    const platform::Ref<TableNeed> table = allTable[owner];
    r.tweens.moveLocal(customer.transform(), glm::vec3(0.f), kArriveSeconds)
        .ease(platform::Ease::Linear)
        .onComplete([customerRef, table] {
            // Set by an arrival at any slot of the queue, not just at the seat.
            if (TableNeed* t = table.get()) t->freshOpen = true;
            if (platform::GameObject* c = customerRef.get()) settle(*c);
        });
    faceParentAWhile(customer);
    // The next arrival comes after 2 s while this walk takes 5 s, so several customers can be on
    // their way at once.
    invoke(&SpawnCustomer::SpawnerWait, kNextArrivalSeconds);
}

void SpawnCustomer::faceParentAWhile(platform::GameObject& customer) {
    const platform::Ref<platform::GameObject> customerRef(customer);
    platform::rt()
        .tweens.value(0.f, 0.f, kTurnSeconds, {})
        .linkTo(customer)
        .onUpdate([customerRef] {
            platform::GameObject* c = customerRef.get();
            platform::Transform* parent = c ? c->transform().parent() : nullptr;
            // The parent is looked up on each update. It is the slot for an arriving customer and
            // the spawner for a leaving one, in both cases the place it walks to.
            if (!parent) return;
            platform::Transform& t = c->transform();
            const glm::quat facing =
                platform::Transform::lookRotation(parent->position() - t.position());
            // Scaled by the frame time, so that the turn depends little on the frame rate.
            const float step =
                static_cast<float>(platform::rt().time.deltaTime) * player::PlayerMove::kTurnRate;
            t.setRotation(player::blend(t.rotation(), facing, step));
        });
}

void SpawnCustomer::CustomerActor(TableNeed& table) {
    platform::GameObject* customer = seatedAt(table);
    if (!customer) return;
    setBool(*customer, "Win", true);
    if (const platform::GameObject* emoji = pfEmjio.get()) {
        // Made a child of the customer, so it moves along when the customer leaves.
        platform::GameObject& shown = platform::rt().scene.instantiate(*emoji, customer);
        shown.transform().setLocalPosition(kEmojiOffset);
    }
}

void SpawnCustomer::CustomerGetItem(TableNeed& table, platform::GameObject& item) {
    platform::GameObject* customer = seatedAt(table);
    if (!customer) return;
    setBool(*customer, "Hand", true);
    // The holder now belongs to the customer and is carried out with it.
    item.setParent(customer, true);
    platform::rt().tweens.moveLocal(item.transform(), kCarryOffset, kCarrySeconds);
}

void SpawnCustomer::RemoveCustomer(TableNeed& table) {
    platform::GameObject* queue = queueOf(table);
    if (!queue) return;
    platform::Runtime& r = platform::rt();
    if (platform::GameObject* leaving = seatedAt(table)) {
        // Changing the parent frees the seat at once, though the walk out takes 10 s. It must also
        // come before faceParentAWhile, which turns the customer towards its parent.
        leaving->setParent(&gameObject(), true);
        setBool(*leaving, "Sit", false);
        if (auto* a = leaving->getComponent<platform::Animator>())
            a->setFloat("Speed", kLeaveSpeed);
        r.tweens.move(leaving->transform(), transform().position(), kLeaveSeconds)
            .ease(platform::Ease::Linear);
        // Runs 0.1 s longer than the walk, so the figure reaches its goal before it goes.
        r.scene.destroy(*leaving, kLeaveLifetime);
        faceParentAWhile(*leaving);
    }
    // Works from the front, so slot s - 1 has been emptied before the customer of slot s moves in.
    // With four slots and customers in 0 to 2, those in 1 and 2 move up and the empty slot 3 ends
    // the loop.
    for (int s = 1; s < waitCount(); ++s) {
        platform::GameObject* slot = queue->child(static_cast<std::size_t>(s));
        if (!occupied(slot)) return;  // the running arrivals fill the gap
        platform::GameObject& customer = *slot->child(0);
        customer.setParent(queue->child(static_cast<std::size_t>(s - 1)), true);
        FixPos(customer);
    }
    // Reached when every slot behind the seat was taken. Arrivals may have stopped on full queues,
    // so they are started again for the slot just freed at the back.
    SpawnerWait();
}

// The customer must already be a child of its new slot, since the walk goes to local zero and
// settle reads that parent.
void SpawnCustomer::FixPos(platform::GameObject& customer) {
    setBool(customer, "Walk", true);
    const platform::Ref<platform::GameObject> customerRef(customer);
    platform::rt()
        .tweens.moveLocal(customer.transform(), glm::vec3(0.f), kMoveUpSeconds)
        .ease(platform::Ease::Linear)
        .onComplete([customerRef] {
            if (platform::GameObject* c = customerRef.get()) settle(*c);
        });
}

}  // namespace customers
