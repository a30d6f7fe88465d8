#include "render/LabelSpacing.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace render {

void spaceLabels(std::span<LabelBox> labels, std::span<const ScreenBox> panels) {
    // Taller first: the height on the screen is what reads, and what the eye goes to first.
    thread_local std::vector<std::size_t> order;
    order.resize(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto height = [&](std::size_t i) { return labels[i].box.max.y - labels[i].box.min.y; };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return height(a) > height(b); });
    for (std::size_t k = 0; k < order.size(); ++k) {
        LabelBox& l = labels[order[k]];
        l.fade = 1.f;
        if (!l.inView) continue;
        bool hidden = std::any_of(panels.begin(), panels.end(),
                                  [&](const ScreenBox& p) { return p.overlaps(l.box); });
        for (std::size_t j = 0; j < k && !hidden; ++j) {
            const LabelBox& shown = labels[order[j]];
            hidden = shown.inView && shown.fade == 1.f && shown.box.overlaps(l.box);
        }
        if (hidden) l.fade = kFadedLabel;
    }
}

}  // namespace render
