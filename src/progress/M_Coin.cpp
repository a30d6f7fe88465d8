/*
 * Applies a change to the stored balance, shows the result, counts gains toward the level's
 * earnings and restarts the icon's pop, all within one call.
 */
#include "progress/M_Coin.h"

#include <algorithm>
#include <string>

#include "platform/Runtime.h"
#include "shared/DisplayState.h"

namespace progress {
namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kPopScale = 1.5f;

void setIconScale(float x) {
    shared::DisplayState::coinScale(glm::vec3(x));
}

}  // namespace

void M_Coin::GetCoin(int num) {
    // Held at the bounds of what a save holds, never past them.
    const shared::StoredRange range = shared::kAmountRange;
    // The sum is taken in long long because two large ints could overflow before the clamp cuts
    // them to the range.
    const int balance = static_cast<int>(std::clamp(static_cast<long long>(Coin) + num,
                                                    static_cast<long long>(range.lowest),
                                                    static_cast<long long>(range.highest)));
    Coin = balance;
    shared::DisplayState::coin(std::to_string(balance));
    if (num > 0) shared::keys::levelEarned = shared::keys::levelEarned + num;

    // Stops the old grow before the assignment below replaces its handle.
    scale.stop();
    platform::Tweens& tweens = platform::rt().tweens;
    scale = tweens.value(1.f, kPopScale, kPopSeconds, setIconScale).onComplete([] {
        platform::rt().tweens.value(kPopScale, 1.f, kPopSeconds, setIconScale);
    });
}

}  // namespace progress
