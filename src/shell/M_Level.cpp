#include "shell/M_Level.h"

#include "platform/Runtime.h"
#include "progress/LevelData.h"
#include "progress/LevelProcessProgress.h"
#include "progress/M_Coin.h"
#include "shell/EndsWithLevel.h"
#include "shell/LevelIndex.h"
#include "shell/M_Main.h"
#include "shell/UI_Manager.h"

namespace shell {
namespace {

constexpr double kOldContentLifetime = 10;

void showLevel(int level) {
    if (platform::Text* text = M_Level::LevelText()) text->text = "Level" + std::to_string(level);
}

}  // namespace

platform::Text* M_Level::LevelText() {
    UI_Manager* ui = M_Main::ui.get();
    return ui ? ui->levelText.get() : nullptr;
}

int M_Level::LoadCount() {
    const int level = Level;
    const int index = contentIndex(level, teachCount, loopCount);
    platform::rt().log.info("Level:" + std::to_string(level) +
                            "|LoadLevel:" + std::to_string(index));
    return index;
}

void M_Level::Init() {
    teachCount = 2;
    loopCount = 2;
    InitLevel();
}

void M_Level::InitCount(int _teachCount, int _loopCount) {
    teachCount = _teachCount;
    loopCount = _loopCount;
}

void M_Level::InitLevel() {
    platform::Runtime& r = platform::rt();
    // A level below 1 (a damaged or edited save) names no template: without this every start
    // would fail for ever.
    if (const int stored = Level; stored < 1) {
        r.log.info("Level: stored level " + std::to_string(stored) +
                   " is below 1, starting level 1");
        Level = 1;
    }
    showLevel(Level);
    // A missing template throws the loader's error, which ends whatever asked for the level.
    const platform::GameObject& level =
        r.resources.loadTemplate(levelName + std::to_string(LoadCount()));
    insLevel = &r.scene.instantiate(level);
}

void M_Level::OnLevelChange(bool _re) {
    showLevel(Level);
    if (platform::GameObject* old = insLevel.get()) {
        old->setActive(false);
        platform::rt().scene.destroy(*old, kOldContentLifetime);
    }
    if (!_re) {
        // The number stops at the largest a save can hold instead of running past it.
        const int level = Level;
        if (level < shared::kCountRange.highest)
            Level = level + 1;
        else
            platform::rt().log.info("Level: " + std::to_string(level) +
                                    " is the last level number");
    }
    InitLevel();
    // The start-up list does not run again: initialise the new content here, before its
    // purchase zones start, so its price lists are trimmed by what is already owned.
    if (platform::GameObject* content = insLevel.get())
        if (auto* data = content->getComponent<progress::LevelData>()) data->Init();
}

void M_Level::JumpLevel(int tarLevel) {
    Level = tarLevel;
    if (M_Level* level = M_Main::level.get()) level->OnLevelChange(true);
}

void M_Level::NextLevel() {
    const int level = Level;
    const int shoeLevel = progress::LevelProcessProgress::shoeLevel;
    for (EndsWithLevel* e : platform::rt().scene.findComponents<EndsWithLevel>(true))
        e->endWithLevel();
    // Wipes the game's keys only: the services' settings (the haptics switch) are kept apart.
    platform::rt().prefs().deleteAll();
    Level = level;
    progress::LevelProcessProgress::shoeLevel = shoeLevel;
    if (M_Level* current = M_Main::level.get()) current->OnLevelChange(false);
    progress::M_Coin::GetCoin(0);
}

}  // namespace shell
