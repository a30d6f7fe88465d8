#include "staff/StaffStand.h"

namespace staff_test {
namespace {

// Both characters walk 0.02 + 0.01 x the worker level per tick: the waiter level plays no part.
TEST(StaffWalk, EveryHelperWalksFasterWithEachWorkerLevelOnly) {
    struct Case {
        int workerLevel, waiterLevel;
        float perTick;
    };
    for (const Case c : {Case{1, 0, 0.03f}, Case{3, 0, 0.05f}, Case{1, 4, 0.03f}}) {
        SCOPED_TRACE(c.workerLevel * 10 + c.waiterLevel);
        Stand s;
        s.r.prefs().setInt("workerLevel", c.workerLevel);
        s.r.prefs().setInt("waiterLevel", c.waiterLevel);
        // No table is open: the waiter walks home from 6 away; the worker goes for a tree.
        for (int k = 0; k < 3; ++k) s.object("TableArea" + std::to_string(k)).setActive(false);
        s.waiter().transform().setLocalPosition({6.f, 0.f, 0.f});
        s.ticks(2);
        for (platform::Component* who : {static_cast<platform::Component*>(&s.worker()),
                                         static_cast<platform::Component*>(&s.waiter())}) {
            SCOPED_TRACE(who->gameObject().name());
            const glm::vec3 from = who->transform().position();
            s.ticks(1);
            EXPECT_NEAR(glm::distance(who->transform().position(), from), c.perTick, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace staff_test
