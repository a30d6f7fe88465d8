#pragma once

#include <string>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "shared/PrefKeys.h"

namespace shell {

// Which level the player is on and which level content is in the scene. The level number only
// grows; templates `levelName`1..4 are shipped, levels 1 and 2 use their own, and from level 3
// on templates 3 and 4 alternate.
class M_Level : public platform::Component {
  public:
    std::string levelName;
    platform::Ref<platform::GameObject> insLevel;

    struct RunState {
        int loopCount = 0;
        int teachCount = 0;
    };
    static constexpr platform::InContext<&RunState::loopCount> loopCount{};
    static constexpr platform::InContext<&RunState::teachCount> teachCount{};

    static constexpr const shared::StoredInt& Level = shared::keys::Level;
    static platform::Text* LevelText();

    // Start-up: two teaching templates, two looping ones, then the current level's content.
    void Init();
    // Nothing calls it yet: the counts keep their start values; kept for a level sequence
    // that sets them.
    static void InitCount(int _teachCount, int _loopCount);
    // Replaces the level content; without `_re` the level number goes up by one first.
    void OnLevelChange(bool _re);
    // Stores `tarLevel` and reloads its content; the store is otherwise kept.
    static void JumpLevel(int tarLevel);
    // The level change: wipes the progress except the level number and the shoe level, moves
    // to the next level and shows the balance of 0.
    static void NextLevel();

    static void describe(platform::Fields<M_Level>& f) {
        f.field("levelName", &M_Level::levelName).field("insLevel", &M_Level::insLevel);
    }

  private:
    void InitLevel();
    // Logs "Level:<n>|LoadLevel:<index>" on every evaluation.
    static int LoadCount();
};

}  // namespace shell
