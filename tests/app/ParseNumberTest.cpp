#include "app/ParseNumber.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The browser build reads numbers with strtod; it must take and refuse exactly what the
// desktop's from_chars does, and give the same values.
TEST(ParseNumber, StrtodReadsWhatFromCharsReads) {
    const char* cases[] = {"1.5",      "-2e3",   "0",      "-0",   ".5",  "5.",  "1e+5",
                           "1E5",      "-.5e-1", "",       "+1",   " 1",  "1 ",  "0x10",
                           "0X1p3",    "1e",     "e5",     "-",    "1,5", "inf", "nan",
                           "infinity", "1e400",  "1e-400", "1.5.2"};
    for (const char* text : cases) {
        double a = -7, b = -7;
        const bool fromChars = parseFiniteDouble(text, a);
        const bool strtod = parseFiniteDoubleWithStrtod(text, b);
        EXPECT_EQ(strtod, fromChars) << '"' << text << '"';
        if (fromChars && strtod) {
            EXPECT_EQ(a, b) << '"' << text << '"';
        }
    }
}

}  // namespace
}  // namespace app
