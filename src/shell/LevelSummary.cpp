/*
 * Each update either gathers played time in memory and moves whole seconds to the store, or, while
 * the end-screen flag is set, refreshes the texts from stored figures.
 */
#include "shell/LevelSummary.h"

#include <cstdio>

#include "platform/Runtime.h"
#include "shared/DisplayState.h"
#include "shared/PrefKeys.h"

namespace shell {
namespace {

void write(platform::Text* text, const std::string& line) {
    // Called every frame the end screen is up, so an equal line is not assigned again.
    if (text && text->text != line) text->text = line;
}

}  // namespace

void LevelSummary::update() {
    if (shared::DisplayState::InUI) {
        show();
        return;
    }
    // Scaled time: it stands still while paused, and the seconds are whole so the store
    // commits once a second at most.
    part_ += platform::rt().time.deltaTime;
    if (part_ < 1.0) return;
    const int whole = static_cast<int>(part_);
    // Keeps the fraction: 1.25 stores 1 and carries 0.25 into later frames.
    part_ -= whole;
    shared::keys::levelSeconds = shared::keys::levelSeconds + whole;
}

void LevelSummary::show() {
    write(earnedText.get(), "Earned: " + std::to_string(int(shared::keys::levelEarned)));
    write(timeText.get(), "Time: " + clock(shared::keys::levelSeconds));
    write(leftText.get(), "left on the table: " + std::to_string(int(shared::keys::Coin)));
}

std::string LevelSummary::clock(int seconds) {
    if (seconds < 0) seconds = 0;
    // 3725 gives 1, 62 % 60 = 2 and 5, so "1:02:05"; 65 gives "1:05".
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char out[32];
    if (h > 0)
        std::snprintf(out, sizeof out, "%d:%02d:%02d", h, m, s);
    else
        std::snprintf(out, sizeof out, "%d:%02d", m, s);
    return out;
}

}  // namespace shell
