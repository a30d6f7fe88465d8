#include <gtest/gtest.h>

#include <memory>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "app/StateDump.h"
#include "customers/CoinFly.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/TempFolder.h"

namespace {

// Coins still on their way to the wallet when the run ends are in the wallet before the last
// save and the dump: the file and the dump agree.
TEST(RunEnd, CoinsStillFlyingArePaidBeforeTheLastSaveAndTheDump) {
    testsupport::TempFolder dir;
    app::Options o;
    o.headless = true;
    o.dataDir = dir.path().string();
    app::Session session(o, std::make_unique<app::HeadlessFrontEnd>(o.fps));
    session.runtime().log.setEchoToStderr(false);
    for (int i = 0; i < 5; ++i) session.step();
    const int before = session.runtime().prefs().getInt("Coin");
    auto& flight =
        session.runtime().scene.createObject("CoinFly").addComponent<customers::CoinFlight>();
    flight.inFlight = 7;

    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.runtime().prefs().getInt("Coin"), before + 7);
    EXPECT_EQ(app::dumpState(session.runtime())["prefs"]["Coin"], before + 7);
    EXPECT_EQ(prefs_test::query(dir.path() / "prefs.sqlite",
                                "SELECT value FROM prefs WHERE key = 'Coin'"),
              (std::vector<std::vector<std::string>>{{std::to_string(before + 7)}}));
    EXPECT_EQ(flight.inFlight, 0) << "paid once: the container's end pays nothing more";
}

}  // namespace
