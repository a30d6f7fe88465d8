/*
 * Checks that the registry runs each added reset once, in the order of first adding, by letting
 * two functions append their letters to a shared string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/registry/ComponentRegistry.h"

namespace {

std::string g_ran;

void resetA() {
    g_ran += "a";
}
void resetB() {
    g_ran += "b";
}

TEST(StaticsReset, EachResetRunsOnceInTheOrderAddedWhateverTheRepeats) {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::instance();
    registry.addStaticsReset(&resetA);
    registry.addStaticsReset(&resetB);
    registry.addStaticsReset(&resetA);  // a folder registered twice (registration is idempotent)
    // A null is ignored, so a, b, a, null must give "ab".
    registry.addStaticsReset(nullptr);
    g_ran.clear();
    registry.resetStatics();
    EXPECT_EQ(g_ran, "ab");
}

}  // namespace
