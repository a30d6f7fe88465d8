#pragma once

#include "platform/context/InContext.h"
#include "platform/tween/TweenHandle.h"
#include "shared/PrefKeys.h"

namespace progress {

// The player's purse. The balance lives only in the store under "Coin"; every change goes
// through GetCoin, which also shows the balance and pops the coin icon.
class M_Coin {
  public:
    M_Coin() = delete;

    static constexpr const shared::StoredInt& Coin = shared::keys::Coin;

    // Adds `num` (negative spends, 0 refreshes), shows the new balance and pops the icon:
    // a grow from 1 to 1.5 over 0.2 s, then a shrink back over 0.2 s. A new call stops the
    // previous grow where it stands, so that grow never starts its shrink. What is earned
    // also counts toward the level's earnings (keys::levelEarned) for the end screen.
    static void GetCoin(int num);

    // The grow tween of the most recent pop (inactive before the first).
    static platform::TweenHandle currentPop() { return scale; }

  private:
    struct RunState {
        platform::TweenHandle scale;
    };
    static constexpr platform::InContext<&RunState::scale> scale{};
};

}  // namespace progress
