/*
 * Runs a table's cycle of order, service, payment and next order. CustomerCome sets the two wanted
 * counts; onTriggerStay then lets a carrier give up one item per waiting interval, and serve
 * passes it to Pd. When Pd finds both counts at zero it starts three timers: the hand-over and
 * Finish after one second, NewCustomer after two. Finish lays out the coins and sets `money`,
 * which makes the player's next contact collect them instead of serving. The counts stay at zero
 * until NewCustomer fills them, so nothing is served in between.
 */
#include "customers/TableNeed.h"

#include <string>

#include "customers/CoinFly.h"
#include "customers/OrderDraw.h"
#include "customers/SpawnCustomer.h"
#include "customers/TableZone.h"
#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/render_data/ShownChildren.h"
#include "platform/ui/Text.h"
#include "production/Carrier.h"
#include "production/PlayerHand.h"
#include "progress/LevelProcessProgress.h"
#include "shell/M_Level.h"
#include "shell/M_Setting.h"
#include "shell/Sounds.h"
#include "shell/juice/Juice.h"

namespace customers {
namespace {

constexpr int kCoinTemplateHolder = 0;
constexpr int kCoinPile = 1;
constexpr int kServedHolder = 2;
constexpr float kRiseAbove = 1.5f;  // "+N" starts above the table top

void showCount(platform::GameObject* badge, int count) {
    if (!badge) return;
    badge->setActive(count != 0);
    platform::GameObject* label = badge->child(0);
    if (auto* text = label ? label->getComponent<platform::Text>() : nullptr)
        text->text = std::to_string(count);
}

// A big order would stand as a tower over the table and in the customer's hands: a few of
// the items are drawn, with a count badge for the rest.
platform::GameObject& makeServedHolder(platform::Scene& scene, platform::GameObject& table) {
    platform::GameObject& holder = scene.createObject("Served", &table);
    holder.addComponent<platform::ShownChildren>().shown = TableNeed::kServedShown;
    return holder;
}

}  // namespace

int TableNeed::num() const {
    const platform::GameObject* parent = gameObject().parent();
    const platform::GameObject* grandparent = parent ? parent->parent() : nullptr;
    const platform::GameObject* zone = grandparent ? grandparent->child(1) : nullptr;
    if (!zone) return 0;
    // TableZone is not itself a component type, so each component of the zone is tried by cast
    // until one implements it.
    for (const auto& c : zone->components())
        if (const auto* z = dynamic_cast<const TableZone*>(c.get())) return z->tableNum();
    return 0;
}

void TableNeed::CustomerCome(int type1, int type2, int _tip) {
    // Keeps indexes 0 and 1 valid for serve and FreshImage, whatever size the list had before.
    if (needList.size() < 2) needList.resize(2);
    needList[0] = type1;
    needList[1] = type2;
    cus = true;
    tip = _tip;
}

void TableNeed::start() {
    mainCamera = platform::Camera::main();
    needList.push_back(0);
    needList.push_back(0);
    const Order first = firstOrder(platform::rt().random);
    CustomerCome(first.type1, first.type2, first.tip);
    // Comes last, so the spawner gets a table whose order is already filled in.
    if (SpawnCustomer* spawner = SpawnCustomer::spawner.get()) spawner->AddTable(*this);
}

void TableNeed::fixedUpdate() {
    // serve resets this to 0 and onTriggerStay wants it above maxWaitTime: with 10, ticks 1 to 10
    // refuse and the 11th serves.
    waitTime += 1;
    if (freshOpen) FreshImage();
}

void TableNeed::FreshImage() {
    platform::RectTransform* bubble = showImg.get();
    if (!bubble) return;
    if (const platform::Camera* camera = mainCamera.get()) {
        const glm::vec3 screen = camera->worldToScreenPoint(transform().position() + kBubbleOffset);
        bubble->setScreenPosition(glm::vec2(screen));
    }
    platform::GameObject& image = bubble->gameObject();
    image.setActive(needList[0] != 0 || needList[1] != 0);
    showCount(image.child(0), needList[0]);
    showCount(image.child(1), needList[1]);
}

void TableNeed::onTriggerStay(platform::Collider& other) {
    if (!other.compareTag("Player")) return;
    // Comes before serving and returns, so while coins wait the player's contact only collects;
    // other carrier kinds go on and can still serve.
    if (money && production::carrierKind(other.gameObject()) == production::CarrierKind::Player) {
        shell::M_Setting::ZD();
        GetCoin(other.transform());
        return;
    }
    if (!cus || waitTime <= maxWaitTime) return;
    production::PlayerHand* hand = production::handOf(other);
    if (!hand) return;
    // The count view is the stack's scratch list, refilled by the next count: keep a copy.
    const std::vector<int> carried = hand->fnsItem();
    // Kind 1 gets its turn only when kind 0 could not be served, so one call moves at most one
    // item.
    if (!serve(*hand, carried, 0)) serve(*hand, carried, 1);
}

bool TableNeed::serve(production::PlayerHand& hand, const std::vector<int>& carried, int kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (needList[k] <= 0 || k >= carried.size() || carried[k] <= 0) return false;
    shell::M_Setting::ZD();
    if (hand.carrier() == production::CarrierKind::Player)
        shell::playSound(shell::sound::kJuiceServed);
    waitTime = 0;
    platform::GameObject* item = hand.PutFnsItem(kind);
    // Lowered before Pd, which reads the counts to tell whether this item was the last.
    needList[k] -= 1;
    if (item) Pd(*item);
    hand.Sorting();
    return true;
}

void TableNeed::Pd(platform::GameObject& item) {
    platform::Runtime& r = platform::rt();
    platform::GameObject* holder = gameObject().childCount() > kServedHolder
                                       ? gameObject().child(kServedHolder)
                                       : &makeServedHolder(r.scene, gameObject());
    item.setParent(holder, true);
    // The item is already in the holder and counts itself: the first goes to 1.3 + 0.5 = 1.8, the
    // second to 2.3.
    const float k = static_cast<float>(holder->childCount());
    r.tweens.moveLocal(item.transform(), {0.f, kServedHeight + kServedStep * k, 0.f},
                       kServeSeconds);
    if (platform::GameObject* set = gameObject().parent())
        if (platform::GameObject* model = set->find("Model")) shell::juice::pop(*model);
    if (needList[0] != 0 || needList[1] != 0) return;
    shell::playSound(shell::sound::kCustomerPleased);

    if (SpawnCustomer* spawner = SpawnCustomer::spawner.get()) spawner->CustomerActor(*this);
    handOverItems = holder;
    platform::Ref<TableNeed> self(this);
    // A value tween from 1 to 1 changes nothing and acts as a plain timer; the Ref is checked at
    // its end in case the table is gone.
    handOverTimer = r.tweens.value(1.f, 1.f, kHandOverSeconds, {}).linkTo(*this).onComplete([self] {
        if (TableNeed* table = self.get()) table->HandOver();
    });
    invoke(&TableNeed::Finish, kFinishSeconds);
    invoke(&TableNeed::NewCustomer, kNextCustomerSeconds);
}

// Reached from the timer, or early from Finish. Stopping the timer and clearing the reference
// first means a second call hands nothing over.
void TableNeed::HandOver() {
    handOverTimer.stop();
    platform::GameObject* items = handOverItems.get();
    handOverItems.reset();
    if (!items) return;
    if (SpawnCustomer* spawner = SpawnCustomer::spawner.get())
        spawner->CustomerGetItem(*this, *items);
}

void TableNeed::Finish() {
    // The hand-over timer falls due in the same frame, but tweens run after delayed calls:
    // the served customer takes the items now, before the queue moves up under them.
    if (handOverTimer.active()) HandOver();
    money = true;
    platform::GameObject* templateHolder = gameObject().child(kCoinTemplateHolder);
    const platform::GameObject* coin = templateHolder ? templateHolder->child(0) : nullptr;
    platform::GameObject* pile = gameObject().child(kCoinPile);
    if (coin && pile) {
        platform::Scene& scene = platform::rt().scene;
        // Starts at 1 and so adds tip - 1 clones: a tip of 5 makes four, a tip of 0 or 1 none.
        for (int i = 1; i < tip; ++i) {
            platform::GameObject& clone = scene.instantiate(*coin, pile);
            // The count includes the new clone: in an empty pile the first lies at -0.175, the
            // second at -0.35.
            const float c = static_cast<float>(pile->childCount());
            clone.transform().setLocalPosition({0.f, -kCoinSpacing * c, 0.f});
        }
    }
    if (pile) pile->setActive(true);
    if (SpawnCustomer* spawner = SpawnCustomer::spawner.get()) spawner->RemoveCustomer(*this);
}

void TableNeed::NewCustomer() {
    // Flips before each new order, so consecutive calls of nextOrder get opposite values.
    fixDouble = !fixDouble;
    const std::vector<int>& builds = progress::LevelProcessProgress::buildLevel.get();
    OrderContext context;
    context.level = shell::M_Level::Level;
    // Missing entries count as 0, so a short list is not read past its end.
    context.build0 = builds.size() > 0 ? builds[0] : 0;
    context.build1 = builds.size() > 1 ? builds[1] : 0;
    context.tableNum = num();
    context.fixDouble = fixDouble;
    const Order order = nextOrder(platform::rt().random, context);
    CustomerCome(order.type1, order.type2, order.tip);
}

void TableNeed::GetCoin(platform::Transform& target) {
    if (platform::GameObject* pile = gameObject().child(kCoinPile)) {
        // The coins are counted here before CoinFly is given the pile.
        shell::juice::riseCoins(transform().position() + glm::vec3(0.f, kRiseAbove, 0.f),
                                static_cast<int>(pile->childCount()));
        CoinFly(*pile, target);
    }
    money = false;
}

}  // namespace customers
