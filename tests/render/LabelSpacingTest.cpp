#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/LabelSpacing.h"

namespace {

using render::LabelBox;
using render::ScreenBox;

LabelBox at(float x, float y, float w, float h, bool inView = true) {
    LabelBox l;
    l.box = {{x, y}, {x + w, y + h}};
    l.inView = inView;
    return l;
}

// Which labels stay as they are ('1') and which fade ('-'), in the order given.
std::string shown(std::vector<LabelBox> labels, const std::vector<ScreenBox>& panels = {}) {
    render::spaceLabels(labels, panels);
    std::string out;
    for (const LabelBox& l : labels) out += l.fade == 1.f ? '1' : '-';
    return out;
}

TEST(LabelSpacing, TheSmallerOfTwoOverlappingLabelsAndAnyUnderAPanelFade) {
    const ScreenBox coinBar{{20, 820}, {200, 870}};
    struct Case {
        const char* what;
        std::vector<LabelBox> labels;
        std::vector<ScreenBox> panels;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"apart", {at(0, 0, 50, 20), at(60, 0, 50, 20)}, {}, "11"},
        {"touching edges do not overlap", {at(0, 0, 50, 20), at(50, 0, 50, 20)}, {}, "11"},
        {"the smaller fades, whichever comes first",
         {at(0, 0, 50, 14), at(20, 5, 60, 30)},
         {},
         "-1"},
        {"as tall: the later fades", {at(0, 0, 50, 20), at(20, 5, 50, 20)}, {}, "1-"},
        // B fades under A, so C, which only B touched, stays.
        {"a faded label pushes nothing aside",
         {at(0, 0, 40, 30), at(30, 0, 40, 20), at(65, 0, 40, 16)},
         {},
         "1-1"},
        {"under the coin bar", {at(100, 830, 40, 20), at(100, 700, 40, 20)}, {coinBar}, "-1"},
        {"a big label under a panel fades and no longer hides a small one beside it",
         {at(90, 800, 80, 40), at(150, 790, 30, 12)},
         {coinBar},
         "-1"},
        {"behind the camera: never in the way",
         {at(0, 0, 500, 500, false), at(10, 10, 20, 10)},
         {},
         "11"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.labels, c.panels), c.want) << c.what;
}

}  // namespace
