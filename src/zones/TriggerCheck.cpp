#include "zones/TriggerCheck.h"

#include <algorithm>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/ui/WorldLabel.h"
#include "player/PlayerMove.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "progress/M_Coin.h"
#include "shell/M_Main.h"
#include "shell/M_Setting.h"
#include "shell/Sounds.h"
#include "shell/juice/Juice.h"
#include "zones/ZoneRefusal.h"

namespace zones {
namespace {

constexpr float kCoinFlightSeconds = 1.f;
constexpr float kCoinLifeSeconds = 1.1f;
constexpr float kCoinLift = 1.f;
constexpr float kRiseAbove = 1.f;  // "-1" and the purchase burst start a little above the floor
constexpr float kCoinAboveZone = 0.3f;
constexpr float kCoinBelowZone = 0.2f;
constexpr int kCoinPathResolution = 10;
constexpr float kFlashSeconds = 1.f;

const glm::vec3 kUp{0.f, 1.f, 0.f};

void setLabel(platform::GameObject* holder, const std::string& text) {
    platform::GameObject* label = holder ? holder->child(0) : nullptr;
    if (auto* w = label ? label->getComponent<platform::WorldLabel>() : nullptr) w->text = text;
}

// Only the player buys, and with the body standing on the square: the solid collider of the
// character's root. Not the hand volume, which reaches a step ahead of the body and would take
// coins from a player still short of the square while missing one whose back stands on it.
bool isPlayerBody(const platform::Collider& other) {
    return !other.isTrigger && other.gameObject().getComponent<player::PlayerMove>() != nullptr;
}

// The coins still fly from the hand: the object tagged "Player" under the body.
const platform::GameObject* handUnder(const platform::GameObject& o) {
    for (const auto& child : o.children()) {
        if (child->compareTag("Player")) return child.get();
        if (const platform::GameObject* hand = handUnder(*child)) return hand;
    }
    return nullptr;
}

glm::vec3 handOf(const platform::Collider& body) {
    const platform::GameObject* hand = handUnder(body.gameObject());
    return (hand ? hand->transform() : body.transform()).position();
}

}  // namespace

void TriggerCheck::start() {
    fixMaxNeedTime = maxNeedTime;
    progress::LevelData* data = progress::LevelData::levelData();
    levelData = data;
    levelProcess = data ? data->levelProcess() : nullptr;
}

void TriggerCheck::scheduleAfterStart() {
    // The pointer names a virtual method, so the call lands in the kind's own AfterStart.
    invoke(&TriggerCheck::AfterStart, static_cast<float>(platform::rt().time.deltaTime));
}

int TriggerCheck::priceLessPaid(progress::UpgradeKind type, int typeNum, int paid) const {
    progress::LevelData* data = levelData.get();
    const int price = data ? data->GetData(type, typeNum) : progress::LevelData::kSoldOut;
    return lessPaid(price, paid);
}

int TriggerCheck::lessPaid(int price, int paid) {
    // Any price of a level file less any saved amount, held where the coins a session still
    // pays in cannot take it past int.
    constexpr long long kBound = 1'500'000'000;
    return static_cast<int>(std::clamp(static_cast<long long>(price) - paid, -kBound, kBound));
}

void TriggerCheck::record(progress::UpgradeKind type, int typeNum) {
    if (progress::LevelProcess* process = levelProcess.get()) process->OnFinish(type, typeNum);
}

void TriggerCheck::nextStep(progress::UpgradeKind type, int typeNum) {
    progress::LevelData* data = levelData.get();
    needCount = data ? data->GetData(type, typeNum) : progress::LevelData::kSoldOut;
    // needCount is now the full price of a new step, so coins counted for the previous one must
    // not carry over.
    getCount = 0;
    if (needCount != progress::LevelData::kSoldOut)
        invoke(&TriggerCheck::WaitLevelUp, kRearmSeconds);
}

platform::GameObject* TriggerCheck::soldObject() const {
    platform::GameObject* parent = gameObject().parent();
    return parent ? parent->child(0) : nullptr;
}

void TriggerCheck::setShown(bool shown) {
    if (shown != hidden) return;  // already so
    hidden = !shown;
    if (auto* collider = gameObject().getComponent<platform::Collider>())
        collider->setEnabled(shown);
    const auto& children = gameObject().children();
    if (!shown) {
        // Not every child shows: table zones keep their level label off, and the completion
        // effect is a template for the clones.
        shownChildren.clear();
        for (const auto& child : children) {
            shownChildren.push_back(child->activeSelf());
            child->setActive(false);
        }
        return;
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->setActive(i < shownChildren.size() && shownChildren[i]);
    // The level label is written only while it shows, so what changed meanwhile is missing.
    if (activated) FreshSelf();
}

// With needCount 30 and getCount 12 the label reads 18. Both must be up to date before the call,
// because a remainder of 0 or less switches the zone object off.
void TriggerCheck::FreshShow(int level) {
    const int remaining = needCount - getCount;
    if (remaining > 0) {
        setLabel(gameObject().child(0), std::to_string(remaining));
    } else {
        setLabel(gameObject().child(0), "Max");
        gameObject().setActive(false);
    }
    platform::GameObject* levelHolder = gameObject().child(1);
    if (levelHolder && levelHolder->activeSelf())
        setLabel(levelHolder, "Level" + std::to_string(level));
}

void TriggerCheck::WaitLevelUp() {
    activated = true;
}

void TriggerCheck::onEnable() {
    transform().setLocalScale(glm::vec3(kRestScale));
}

void TriggerCheck::fixedUpdate() {
    if (trigger) ++getNeedTime;
}

void TriggerCheck::scaleTo(float scale) {
    // Contacts call this repeatedly, so the running tween is stopped first; otherwise several
    // would drive the same scale at once.
    scaleTweener.stop();
    scaleTweener = platform::rt().tweens.scale(transform(), scale, kScaleSeconds);
}

void TriggerCheck::onTriggerStay(platform::Collider& other) {
    // Any contact keeps the tick counter running; only the player pays.
    trigger = true;
    if (!isPlayerBody(other)) return;
    scaleTo(kStandScale);
    if (!activated || getNeedTime <= fixMaxNeedTime) return;
    if (progress::M_Coin::Coin < 1) {
        if (auto* refusal = gameObject().getComponent<ZoneRefusal>()) refusal->refuse();
        return;
    }
    payOneCoin(other);
}

void TriggerCheck::payOneCoin(const platform::Collider& other) {
    shell::M_Setting::ZD();
    shell::playSound(shell::sound::kCoinPaid);
    getNeedTime = 0;
    flyCoin(handOf(other));
    shell::juice::riseCoins(transform().position() + kUp * kRiseAbove, -1);
    // The wallet and the kind's paid amount change in the same tick, so they commit together.
    progress::M_Coin::GetCoin(-1);
    ++getCount;
    OnCost();
    if (fixMaxNeedTime > minNeedTime) --fixMaxNeedTime;
    if (getCount + fixGetCount == needCount) {
        flashCompletion();
        shell::playSound(shell::sound::kPurchase);
        shell::juice::burst(transform().position() + kUp * kRiseAbove);
        activated = false;
        OnFinish();
    }
    FreshSelf();
}

void TriggerCheck::flyCoin(const glm::vec3& from) {
    shell::M_Main* main = shell::M_Main::main.get();
    shell::PrefebNeed* prefabs = main ? main->prefebNeed.get() : nullptr;
    const platform::GameObject* coinPF = prefabs ? prefabs->coinPF.get() : nullptr;
    if (!coinPF) return;
    platform::Runtime& r = platform::rt();
    const glm::vec3 start = from + kUp * kCoinLift;
    platform::GameObject& coin = r.scene.instantiate(*coinPF, start, glm::quat(1.f, 0.f, 0.f, 0.f));
    // The coin outlives its 1 s flight by 0.1 s, so it is not removed before it lands.
    r.scene.destroy(coin, kCoinLifeSeconds);
    const glm::vec3 zone = transform().position();
    r.tweens
        .path(coin.transform(), {start, zone + kUp * kCoinAboveZone, zone - kUp * kCoinBelowZone},
              kCoinFlightSeconds, kCoinPathResolution)
        .ease(platform::Ease::OutExpo);
}

void TriggerCheck::flashCompletion() {
    const platform::GameObject* effect = gameObject().child(2);
    if (!effect) return;
    platform::Runtime& r = platform::rt();
    const platform::Transform& at = effect->transform();
    platform::GameObject& flash = r.scene.instantiate(*effect, at.position(), at.rotation());
    flash.setActive(true);
    platform::Ref<platform::GameObject> ref(flash);
    // The tween from 0 to 0 changes nothing and serves as a timer that removes the clone after one
    // second. The callback goes through a Ref because the clone may be gone by then.
    r.tweens.value(0.f, 0.f, kFlashSeconds, {}).linkTo(flash).onComplete([ref] {
        if (platform::GameObject* o = ref.get()) platform::rt().scene.destroy(*o);
    });
}

void TriggerCheck::onTriggerExit(platform::Collider& other) {
    if (!isPlayerBody(other)) return;
    scaleTo(kRestScale);
    fixGetCount = 0;
    trigger = false;
    getNeedTime = 0;
    fixMaxNeedTime = maxNeedTime;
}

}  // namespace zones
