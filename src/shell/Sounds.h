#pragma once

namespace platform {
class Audio;
}

namespace shell {

// The game's sounds by name: the names the state dump's `sounds` counts.
namespace sound {
inline constexpr const char* kFruitPicked = "fruitPicked";
inline constexpr const char* kItemPutDown = "itemPutDown";
inline constexpr const char* kJuiceReady = "juiceReady";
inline constexpr const char* kJuiceServed = "juiceServed";
inline constexpr const char* kCustomerPleased = "customerPleased";
inline constexpr const char* kCoinCollected = "coinCollected";
inline constexpr const char* kCoinPaid = "coinPaid";
inline constexpr const char* kPurchase = "purchase";
inline constexpr const char* kCannotPay = "cannotPay";
inline constexpr const char* kLevelComplete = "levelComplete";
inline constexpr const char* kButton = "button";
inline constexpr const char* kMusic = "music";
}  // namespace sound

// Gives every sound above its recipe; the clips are made the first time each one plays.
void defineSounds(platform::Audio& audio);

// One sound, `pitch` times higher and faster.
void playSound(const char* name, float pitch = 1.f);

}  // namespace shell
