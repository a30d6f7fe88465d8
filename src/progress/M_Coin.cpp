#include "progress/M_Coin.h"

#include <cstdint>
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
    // No overflow check: past the int range the balance wraps, as 32-bit arithmetic does,
    // instead of being undefined.
    const int balance =
        static_cast<int>(static_cast<std::uint32_t>(int(Coin)) + static_cast<std::uint32_t>(num));
    Coin = balance;
    shared::DisplayState::coin(std::to_string(balance));

    scale.stop();
    platform::Tweens& tweens = platform::rt().tweens;
    scale = tweens.value(1.f, kPopScale, kPopSeconds, setIconScale).onComplete([] {
        platform::rt().tweens.value(kPopScale, 1.f, kPopSeconds, setIconScale);
    });
}

}  // namespace progress
