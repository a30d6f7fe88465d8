#pragma once

namespace platform {

class PrefsStore;

// Haptic feedback with its own on/off switch, kept in the store's service settings under
// "haptics" (1 = on, the default). The desktop has no vibrator: a played tick is counted,
// and a front end may turn it into a controller rumble.
class Haptics {
  public:
    explicit Haptics(PrefsStore& prefs) : prefs_(prefs) {}

    bool enabled() const;
    void setEnabled(bool on);
    // One light selection tick, unless switched off.
    void lightTick();
    long long ticksPlayed() const { return ticks_; }
    // Every tick the game asked for, played or not: what checks of the game's feedback read.
    long long ticksAsked() const { return asked_; }

  private:
    PrefsStore& prefs_;
    long long ticks_ = 0;
    long long asked_ = 0;
};

}  // namespace platform
