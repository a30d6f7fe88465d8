/*
 * Boots two games side by side and checks that the static shared instances resolve to the runtime
 * whose frame is running. A probe component in each scene copies what it sees during its update,
 * and the test compares those copies with what a search of that runtime's own scene finds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "customers/SpawnCustomer.h"
#include "player/PlayerMove.h"
#include "player/UI_Control.h"
#include "production/PutDowm.h"
#include "progress/LevelData.h"
#include "shell/M_Main.h"
#include "shell/ShellTestSupport.h"

namespace {

using shell::M_Main;

// What a component of a runtime reads of the game's shared instances, in its frame; `act`
// runs first.
class SeesShared : public platform::Component {
  public:
    std::function<void()> act;
    M_Main* main = nullptr;
    shell::UI_Manager* ui = nullptr;
    shell::M_Level* level = nullptr;
    player::UI_Control* joystick = nullptr;
    player::PlayerMove* player = nullptr;
    customers::SpawnCustomer* spawner = nullptr;
    progress::LevelData* data = nullptr;
    bool inUI = false;
    int trayCapacity = 0;
    std::size_t updateCallbacks = 0;

    // The values must be copied here, inside the frame. Read from the test body, the same statics
    // would answer for the runtime made last, whichever game was meant. `act` goes first so that
    // its changes are part of the copy.
    void update() override {
        if (act) act();
        main = M_Main::main.get();
        ui = M_Main::ui.get();
        level = M_Main::level.get();
        joystick = player::UI_Control::ui_Control.get();
        player = player::PlayerMove::playerMove.get();
        spawner = customers::SpawnCustomer::spawner.get();
        data = progress::LevelData::levelData();
        inUI = shell::UI_Manager::InUI;
        trayCapacity = production::PutDowm::maxCount;
        updateCallbacks = M_Main::s_OnApplicationUpdate.size();
    }
};

// Searches the runtime's scene directly, so the expected pointer does not depend on the shared
// instances under test.
template <class T>
T* only(platform::Runtime& r) {
    return r.scene.findComponent<T>();
}

TEST(RunContext, AComponentOfOneRuntimeNeverSeesTheOthersSharedInstances) {
    shell_test::Game a;
    a.boot();
    shell_test::Game b;
    b.boot();  // made last: current whenever no frame runs
    SeesShared& inA = a.r.scene.createObject("probe").addComponent<SeesShared>();
    SeesShared& inB = b.r.scene.createObject("probe").addComponent<SeesShared>();
    // Only a's probe changes shared state, and a's frame runs before b's. Anything that leaked
    // would already be there when b's probe looks.
    inA.act = [] {
        shell::UI_Manager::InUI = true;
        production::PutDowm::maxCount = 3;
        M_Main::s_OnApplicationUpdate += [] {};
    };

    a.r.frame(1.0 / 60);
    b.r.frame(1.0 / 60);

    for (auto [seen, r] : {std::pair{&inA, &a.r}, std::pair{&inB, &b.r}}) {
        // Without this check two nulls would compare equal and the next line would pass with no
        // instance at all.
        ASSERT_NE(only<M_Main>(*r), nullptr);
        EXPECT_EQ(seen->main, only<M_Main>(*r));
        EXPECT_EQ(seen->ui, only<shell::UI_Manager>(*r));
        EXPECT_EQ(seen->level, only<shell::M_Level>(*r));
        EXPECT_EQ(seen->joystick, only<player::UI_Control>(*r));
        ASSERT_NE(only<player::PlayerMove>(*r), nullptr);
        EXPECT_EQ(seen->player, only<player::PlayerMove>(*r));
        ASSERT_NE(only<customers::SpawnCustomer>(*r), nullptr);
        EXPECT_EQ(seen->spawner, only<customers::SpawnCustomer>(*r));
        ASSERT_NE(only<progress::LevelData>(*r), nullptr);
        EXPECT_EQ(seen->data, only<progress::LevelData>(*r));
    }
    EXPECT_TRUE(inA.inUI);
    EXPECT_EQ(inA.trayCapacity, 3);
    EXPECT_FALSE(inB.inUI) << "a's end screen is not b's";
    EXPECT_EQ(inB.trayCapacity, 8);
    // The counts are compared with each other, so the test holds however many callbacks boot
    // registers; a's one extra is the empty one added by its `act`.
    EXPECT_EQ(inA.updateCallbacks, inB.updateCallbacks + 1);
}

}  // namespace
