/*
 * Places labels greedily: their indices are sorted by importance, and each label in turn is tested
 * against the fixed panels and the boxes already accepted. A label that is clear, or can be moved
 * clear, joins the accepted boxes and becomes an obstacle for those after it. The results go back
 * through the span as fade and shift, while the boxes and their order stay as given.
 */
#include "render/LabelSpacing.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace render {
namespace {

constexpr float kGap = 2.f;                // pixels between a moved label and what it made way for
constexpr float kFarthestMove = 3.f;       // in the label's own heights...
constexpr float kFarthestMoveMin = 0.06f;  // ...or this much of the screen's shorter side

bool centreOnScreen(const ScreenBox& b, glm::vec2 screen) {
    const glm::vec2 c = (b.min + b.max) * 0.5f;
    return c.x >= 0.f && c.y >= 0.f && c.x <= screen.x && c.y <= screen.y;
}

// The shift that brings `b` inside the screen less its margin; centred on an axis it is too
// long for.
glm::vec2 keepInside(const ScreenBox& b, glm::vec2 screen, float margin) {
    glm::vec2 shift(0.f);
    for (int a = 0; a < 2; ++a) {
        const float low = margin, high = screen[a] - margin;
        // A box from 90 to 110 on a 100 pixel axis with margin 4 passes the high limit of 96 and
        // gets a shift of -14.
        if (b.max[a] - b.min[a] > high - low)
            shift[a] = (low + high - b.min[a] - b.max[a]) * 0.5f;
        else if (b.min[a] < low)
            shift[a] = low - b.min[a];
        else if (b.max[a] > high)
            shift[a] = high - b.max[a];
    }
    return shift;
}

}  // namespace

float labelScreenMargin(glm::vec2 screen) {
    return std::max(4.f, 0.015f * std::min(screen.x, screen.y));
}

void spaceLabels(std::span<LabelBox> labels, std::span<const ScreenBox> panels, glm::vec2 screen) {
    thread_local std::vector<std::size_t> order;
    thread_local std::vector<ScreenBox> placed;  // where the labels shown so far stand
    order.resize(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto height = [&](std::size_t i) { return labels[i].box.size().y; };
    // Sorting indices instead of labels lets the caller still match the results by position.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const LabelBox &la = labels[a], &lb = labels[b];
        if (la.priority != lb.priority) return la.priority > lb.priority;
        if (la.floats != lb.floats) return !la.floats;
        return height(a) > height(b);
    });
    placed.clear();
    const float margin = labelScreenMargin(screen);
    const auto clear = [&](const ScreenBox& b) {
        const auto hits = [&](const ScreenBox& o) { return o.overlaps(b); };
        return std::none_of(panels.begin(), panels.end(), hits) &&
               std::none_of(placed.begin(), placed.end(), hits);
    };
    for (const std::size_t i : order) {
        LabelBox& l = labels[i];
        // Reset before the view test, so a label out of view does not carry over an earlier pass's
        // fade or shift.
        l.fade = 1.f;
        l.shift = glm::vec2(0.f);
        if (!l.inView) continue;
        // A label whose centre has left the screen may slide off instead of sticking to the edge.
        const bool keepIn = l.floats && centreOnScreen(l.box, screen);
        if (keepIn) l.shift = keepInside(l.box, screen, margin);
        const ScreenBox at = l.box.shifted(l.shift);
        if (clear(at)) {
            placed.push_back(at);
            continue;
        }
        if (l.floats) {
            // Candidates: just past each side of everything in reach, one axis at a time.
            const float reach = std::max(kFarthestMove * at.size().y,
                                         kFarthestMoveMin * std::min(screen.x, screen.y));
            // A label 20 pixels high on an 800 by 600 screen may move 60 pixels, as 3 heights
            // exceed 0.06 of 600, which is 36.
            const ScreenBox near{at.min - reach, at.max + reach};
            glm::vec2 best(0.f);
            // Starting beyond reach doubles as the sign that no candidate was accepted.
            float bestLength = reach + 1.f;
            const auto consider = [&](glm::vec2 move, int axis) {
                const float length = glm::length(move);
                if (length >= bestLength || length > reach) return;
                const ScreenBox b = at.shifted(move);
                // Only the axis of the move is checked, since the other still stands where
                // keepInside left it; the half pixel absorbs rounding.
                if (keepIn &&
                    (b.min[axis] < margin - 0.5f || b.max[axis] > screen[axis] - margin + 0.5f))
                    return;
                if (!clear(b)) return;
                best = move;
                bestLength = length;
            };
            const auto sidesOf = [&](const ScreenBox& o) {
                // Things merely near count too: the way past one obstacle may be blocked by the
                // next, whose far side then offers the spot.
                if (!o.overlaps(near)) return;
                consider({0.f, o.max.y + kGap - at.min.y}, 1);
                consider({0.f, o.min.y - kGap - at.max.y}, 1);
                consider({o.max.x + kGap - at.min.x, 0.f}, 0);
                consider({o.min.x - kGap - at.max.x, 0.f}, 0);
            };
            for (const ScreenBox& p : panels) sidesOf(p);
            for (const ScreenBox& p : placed) sidesOf(p);
            if (bestLength <= reach) {
                l.shift += best;
                placed.push_back(at.shifted(best));
                continue;
            }
        }
        l.fade = kFadedLabel;
    }
}

}  // namespace render
