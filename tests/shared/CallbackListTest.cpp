#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Runtime.h"
#include "shared/ApplicationVoidCallback.h"
#include "support/QuietRuntime.h"

namespace {

TEST(CallbackList, RunsInOrderAndAFailureEndsTheRun) {
    platform::Runtime r(testsupport::quiet());
    std::string calls;
    shared::ApplicationVoidCallback list;
    EXPECT_TRUE(list.run());  // empty: nothing to do
    list += [&] { calls += "a"; };
    list += [&] {
        calls += "b";
        throw std::runtime_error("second entry failed");
    };
    list += [&] { calls += "c"; };

    EXPECT_FALSE(list.run());
    EXPECT_EQ(calls, "ab");
    EXPECT_TRUE(r.log.contains("second entry failed"));
    EXPECT_FALSE(list.run());
    EXPECT_EQ(calls, "abab") << "entries are never removed";
}

TEST(CallbackList, AnEntryAddedDuringARunWaitsForTheNextRun) {
    platform::Runtime r(testsupport::quiet());
    shared::ApplicationVoidCallback list;
    std::string calls;
    // An entry that adds itself again (a few times, so a wrong list still ends): a run that
    // took in its own additions would keep calling it.
    int readds = 0;
    std::function<void()> again = [&] {
        calls += "+";
        if (++readds < 4) list += again;
    };
    list += [&] {
        calls += "a";
        if (calls.size() > 1) return;
        for (int i = 0; i < 64; ++i) list += [&] { calls += "."; };
        list += again;
    };
    EXPECT_TRUE(list.run());
    EXPECT_EQ(calls, "a");
    EXPECT_EQ(list.size(), 66u);
    EXPECT_TRUE(list.run());
    EXPECT_EQ(calls, "aa" + std::string(64, '.') + "+");
    EXPECT_EQ(list.size(), 67u);
}

}  // namespace
