/*
 * Checks how render::spaceLabels resolves labels that collide on a 540 x 960 screen, using tables
 * of hand-placed boxes. Each case goes through shown(), which runs the spacing in place and sums
 * up the outcome as one character per label. Painted labels may only stay or fade, while floating
 * ones may also shift, so their test goes on to measure the shift and the boxes that end up drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/LabelSpacing.h"

namespace {

using render::LabelBox;
using render::ScreenBox;

const glm::vec2 kScreen{540, 960};

// Takes the lower-left corner and the size; y grows upwards, so a positive shift in y moves a
// label up.
LabelBox at(float x, float y, float w, float h, bool inView = true) {
    LabelBox l;
    l.box = {{x, y}, {x + w, y + h}};
    l.inView = inView;
    return l;
}

LabelBox floating(float x, float y, float w, float h, int priority = 0) {
    LabelBox l = at(x, y, w, h);
    l.floats = true;
    l.priority = priority;
    return l;
}

// Which labels stay where they are ('1'), move ('m') and fade ('-'), in the order given.
std::string shown(std::vector<LabelBox>& labels, const std::vector<ScreenBox>& panels = {}) {
    // Writes fade and shift into the caller's labels, which drawn() and the shift checks read
    // afterwards. Fade is looked at first, so a label that was both shifted and faded would read
    // '-'.
    render::spaceLabels(labels, panels, kScreen);
    std::string out;
    for (const LabelBox& l : labels)
        out += l.fade != 1.f ? '-' : l.shift != glm::vec2(0.f) ? 'm' : '1';
    return out;
}

// The boxes of the labels drawn, after their shift.
std::vector<ScreenBox> drawn(const std::vector<LabelBox>& labels) {
    std::vector<ScreenBox> out;
    // Labels that faded or lie behind the camera take up no room, so they are left out of the
    // overlap checks.
    for (const LabelBox& l : labels)
        if (l.inView && l.fade == 1.f) out.push_back(l.box.shifted(l.shift));
    return out;
}

TEST(LabelSpacing, PaintedLabelsFadeWhereTheyMeetAPanelOrAMoreImportantLabel) {
    const ScreenBox coinBar{{20, 820}, {200, 870}};
    struct Case {
        const char* what;
        std::vector<LabelBox> labels;
        std::vector<ScreenBox> panels;
        const char* want;
    };
    // In the big-label case the first box spans y 800 to 840 and meets the bar, which starts at
    // 820, so it fades. It also covers the small label between x 150 and 170 and y 800 and 802,
    // yet that one stays, because a faded label no longer counts.
    std::vector<Case> cases = {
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
        {"a painted label off the screen stays where it is", {at(-30, 400, 60, 20)}, {}, "1"},
    };
    for (Case& c : cases) EXPECT_EQ(shown(c.labels, c.panels), c.want) << c.what;
}

// A floating label moves rather than fades: out from under a panel, off a more important label
// or a painted one, back inside the screen; only where no clear spot lies near does it fade.
TEST(LabelSpacing, FloatingLabelsMoveToTheNearestClearSpotAndStayOnTheScreen) {
    const ScreenBox nextLevel{{280, 860}, {500, 900}};
    struct Case {
        const char* what;
        std::vector<LabelBox> labels;
        std::vector<ScreenBox> panels;
        const char* want;
        glm::vec2 shift;  // of the last label
    };
    // Expected shifts leave a gap of 2 pixels. Under the panel, the label's top at 880 has to come
    // down to 858, below the panel's edge at 860, hence -22; going up would take 52. In the last
    // case moving down is shorter, but it would leave the screen, so the label rises from 10 to
    // 52, hence 42.
    std::vector<Case> cases = {
        {"out from under a panel, down, the shorter way",
         {floating(380, 850, 40, 30)},
         {nextLevel},
         "m",
         {0, -22}},
        {"a tray's count and the carried pile's: the shorter moves up clear of the taller",
         {floating(200, 500, 60, 36), floating(210, 520, 56, 30)},
         {},
         "1m",
         {0, 18}},
        {"a tip outranks a taller count, which makes way",
         {floating(150, 400, 240, 40, 1), floating(250, 390, 50, 44)},
         {},
         "1m",
         {0, -36}},
        {"painted labels keep their place; the floating one moves off",
         {at(100, 300, 80, 30), floating(120, 310, 40, 24)},
         {},
         "1m",
         {0, 22}},
        {"cut at the left edge: pulled in by the margin",
         {floating(-60, 400, 200, 30)},
         {},
         "m",
         {60 + render::labelScreenMargin(kScreen), 0}},
        {"cut at the top: pulled down", {floating(200, 940, 60, 30)}, {}, "m", {0, -10 - 8.1f}},
        {"wider than the screen: centred on it", {floating(-100, 400, 800, 30)}, {}, "m", {-30, 0}},
        {"its thing off the screen: left as it is", {floating(-150, 400, 100, 30)}, {}, "1", {}},
        {"boxed in: no clear spot near enough, it fades",
         {floating(100, 100, 300, 300), floating(200, 200, 40, 20)},
         {},
         "1-",
         {}},
        {"kept on the screen rather than moved out of it",
         {floating(200, 10, 80, 40, 1), floating(210, 10, 40, 20)},
         {},
         "1m",
         {0, 42}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(c.labels, c.panels), c.want);
        // The tolerance lets the table give the margin at the top edge as a rounded 8.1.
        EXPECT_NEAR(c.labels.back().shift.x, c.shift.x, 0.11f);
        EXPECT_NEAR(c.labels.back().shift.y, c.shift.y, 0.11f);
        const std::vector<ScreenBox> boxes = drawn(c.labels);
        const float margin = render::labelScreenMargin(kScreen);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << i << " and " << j;
            for (const ScreenBox& p : c.panels) EXPECT_FALSE(boxes[i].overlaps(p)) << i;
            // Pairing boxes[i] with labels[i] works because in these cases only the last label
            // ever fades. A new case with an earlier label faded would shift the indexes.
            const float centre = (c.labels[i].box.min.x + c.labels[i].box.max.x) / 2;
            // Two kinds of label are exempt from the margin: one whose centre was left of the
            // screen stays where it is, and one wider than the screen less both margins cannot fit
            // and is centred instead.
            if (centre < 0 || boxes[i].size().x > kScreen.x - 2 * margin) continue;
            EXPECT_GE(boxes[i].min.x, margin - 0.5f);
            EXPECT_LE(boxes[i].max.x, kScreen.x - margin + 0.5f);
        }
    }
}

}  // namespace
