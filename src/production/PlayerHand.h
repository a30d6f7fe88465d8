#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/Animator.h"
#include "platform/scene/Ref.h"
#include "production/Carrier.h"
#include "production/SpawnType.h"

namespace production {

// The pile a carrier holds in front of it, on the carrier's hand object. The carried items are
// the hand object's children in stack order, child 0 at the bottom; nothing else may be a
// child of the hand. Stations push with GetItem after asking CanGet, and pull with PutItem /
// PutFnsItem, re-parenting the item themselves and then calling Sorting.
class PlayerHand : public platform::Component {
  public:
    static constexpr float kSortSeconds = 0.5f;
    static constexpr float kCheckHandDelay = 0.1f;
    static constexpr float kRestHeight = 1.0f;
    static constexpr float kRestStep = 0.5f;
    static constexpr float kRestDepth = 0.5f;
    static constexpr float kLabelHeight = 1.0f;

    // Shared by every stack; never changed after start.
    struct RunState {
        int maxItmeNum = 5;
        int maxNumUp = 2;
    };
    static constexpr platform::InContext<&RunState::maxItmeNum> maxItmeNum{};
    static constexpr platform::InContext<&RunState::maxNumUp> maxNumUp{};

    platform::Ref<platform::Animator> anm;
    std::vector<int> fixTypeItem;
    int typeNum = kSpawnTypeCount;
    platform::Ref<platform::GameObject> maxCvs;

    // Views. The three lists refill `fixTypeItem` and hand back that same list, so a kept
    // result changes at the next call of any of them.
    int handItemNum() const { return static_cast<int>(gameObject().childCount()); }
    std::vector<int>& typeItem();
    std::vector<int>& typeFinishItem();
    std::vector<int>& fnsItem() { return typeFinishItem(); }

    CarrierKind carrier() const { return carrierKind(gameObject()); }
    // How many items this stack holds at most: 5 for staff, 5 + 2 x shoe level for the player.
    int capacity() const;
    bool CanGet() const { return handItemNum() < capacity(); }
    bool CanPut() const { return handItemNum() > 0; }

    // Puts `item` on top of the pile (no capacity test: callers ask CanGet first).
    void GetItem(platform::GameObject* item);
    // The lowest carried raw fruit / juice of `type`, left where it is; null when none.
    platform::GameObject* PutItem(int type);
    platform::GameObject* PutFnsItem(int type);
    // Slides every item to the resting place of its stack index.
    void Sorting();
    void CheckHand();
    void ShowNum();

    // Where the item at stack index `index` rests, local to the hand object.
    static glm::vec3 restingPlace(int index) {
        return {0.f, kRestHeight + kRestStep * static_cast<float>(index), kRestDepth};
    }

    void start() override;
    void update() override;

    static void describe(platform::Fields<PlayerHand>& f) {
        f.field("anm", &PlayerHand::anm)
            .field("fixTypeItem", &PlayerHand::fixTypeItem)
            .field("typeNum", &PlayerHand::typeNum)
            .field("maxCvs", &PlayerHand::maxCvs);
    }

  private:
    template <class Match>
    std::vector<int>& countKinds(Match match);
    template <class Match>
    platform::GameObject* findLowest(Match match);
    void setHand(bool carrying);
};

}  // namespace production
