#pragma once

#include <string>

#include "platform/registry/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace shell {

// The level's figures for the end screen: counts the seconds played on the level (not while
// paused or while the end screen is up) and, while the end screen is up, shows what was
// earned on the level, how long it took, and the balance that the level change will wipe.
// The balance is shown live: coins still landing while the screen is up are counted too.
class LevelSummary : public platform::Component {
  public:
    platform::Ref<platform::Text> earnedText;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> leftText;

    void update() override;

    // "m:ss", or "h:mm:ss" from an hour on.
    static std::string clock(int seconds);

    static void describe(platform::Fields<LevelSummary>& f) {
        f.field("earnedText", &LevelSummary::earnedText)
            .field("timeText", &LevelSummary::timeText)
            .field("leftText", &LevelSummary::leftText);
    }

  private:
    void show();
    double part_ = 0;  // the played time short of the next whole second
};

}  // namespace shell
