/*
 * Counts, adds, finds and re-spaces carried items, with the hand object's child list as the record
 * of what is held. GetItem parents an item and derives its place from the new child count. PutItem
 * and PutFnsItem only look, so the caller must re-parent the item and then call Sorting to close
 * the gap.
 */
#include "production/PlayerHand.h"

#include <string>

#include "platform/Runtime.h"
#include "production/Item.h"
#include "production/Label.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"

namespace production {

// Gives one count per kind; an item that matches several kinds is counted under each, and a
// negative typeNum yields an empty list.
template <class Match>
std::vector<int>& PlayerHand::countKinds(Match match) {
    fixTypeItem.assign(static_cast<std::size_t>(std::max(typeNum, 0)), 0);
    for (const auto& item : gameObject().children())
        for (int k = 0; k < typeNum; ++k)
            if (match(*item, k)) ++fixTypeItem[static_cast<std::size_t>(k)];
    return fixTypeItem;
}

std::vector<int>& PlayerHand::typeItem() {
    return countKinds(&Item::isFruit);
}

std::vector<int>& PlayerHand::typeFinishItem() {
    return countKinds(&Item::isJuice);
}

int PlayerHand::capacity() const {
    if (carrier() != CarrierKind::Player) return maxItmeNum;
    // At shoe level 2 the player may hold 5 + 2 * 2 = 9.
    return maxItmeNum + progress::LevelProcessProgress::shoeLevel.get() * maxNumUp;
}

void PlayerHand::setHand(bool carrying) {
    if (platform::Animator* a = anm.get()) a->setBool("Hand", carrying);
}

void PlayerHand::GetItem(platform::GameObject* item) {
    if (!item) return;
    item->setParent(&gameObject(), true);
    platform::Transform& t = item->transform();
    // The item is already a child here, so the count includes it: a third item gets index 2 and
    // height 1.0 + 0.5 * 2 = 2.0.
    platform::rt().tweens.moveLocal(t, restingPlace(handItemNum() - 1), kSortSeconds);
    t.setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    setHand(true);
    ShowNum();
    if (progress::LevelData* data = progress::LevelData::levelData())
        if (progress::LevelProcess* process = data->levelProcess()) process->GetItem();
}

template <class Match>
platform::GameObject* PlayerHand::findLowest(Match match) {
    platform::GameObject* found = nullptr;
    for (const auto& item : gameObject().children())
        if (match(*item)) {
            found = item.get();
            break;
        }
    // The found item is still a child at this point. The delay lets the caller re-parent it before
    // CheckHand reads the count; otherwise the last item would keep the carrying pose on.
    invoke(&PlayerHand::CheckHand, kCheckHandDelay);
    return found;
}

platform::GameObject* PlayerHand::PutItem(int type) {
    return findLowest([type](const platform::GameObject& o) { return Item::isFruit(o, type); });
}

platform::GameObject* PlayerHand::PutFnsItem(int type) {
    return findLowest([type](const platform::GameObject& o) { return Item::isJuice(o, type); });
}

void PlayerHand::Sorting() {
    auto& tweens = platform::rt().tweens;
    int index = 0;
    for (const auto& item : gameObject().children())
        tweens.moveLocal(item->transform(), restingPlace(index++), kSortSeconds);
    ShowNum();
}

void PlayerHand::ShowNum() {
    if (carrier() != CarrierKind::Player) return;
    platform::GameObject* label = maxCvs.get();
    if (!label) return;
    const int carried = handItemNum();
    label->setActive(carried > 0);
    setLabelText(label->child(1), CanGet()
                                      ? std::to_string(carried) + "/" + std::to_string(capacity())
                                      : std::string("Max"));
    platform::Transform& t = label->transform();
    glm::vec3 p = t.localPosition();
    // The label climbs with the pile: three items put it at 1.0 + 0.5 * 3 = 2.5.
    p.y = kLabelHeight + kRestStep * static_cast<float>(carried);
    t.setLocalPosition(p);
}

void PlayerHand::CheckHand() {
    ShowNum();
    if (handItemNum() == 0) setHand(false);
}

void PlayerHand::start() {
    ShowNum();
}

void PlayerHand::update() {
    // Sets the pose from the real count every frame, so it holds however items came or went.
    setHand(handItemNum() > 0);
}

}  // namespace production
