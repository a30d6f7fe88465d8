#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <limits>

namespace platform {

Bounds BroadPhase::empty() {
    constexpr float big = std::numeric_limits<float>::max();
    return Bounds{glm::vec3(big), glm::vec3(-big)};
}

void BroadPhase::sort(const std::vector<Bounds>& bounds, bool reset) {
    const auto n = static_cast<std::uint32_t>(bounds.size());
    if (reset || order_.size() != n) {
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const Bounds& b : bounds) {
            if (b.min.x > b.max.x) continue;  // empty
            lo = glm::min(lo, b.min);
            hi = glm::max(hi, b.max);
        }
        const glm::vec3 spread = hi - lo;
        axis_ = spread.z > spread.x ? (spread.y > spread.z ? 1 : 2) : (spread.y > spread.x ? 1 : 0);
        order_.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) order_[i] = i;
        std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return bounds[a].min[axis_] < bounds[b].min[axis_];
        });
        return;
    }
    const int ax = axis_;
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const std::uint32_t e = order_[i];
        const float key = bounds[e].min[ax];
        std::size_t j = i;
        for (; j > 0 && bounds[order_[j - 1]].min[ax] > key; --j) order_[j] = order_[j - 1];
        order_[j] = e;
    }
}

bool BroadPhase::overlapOffAxis(const Bounds& a, const Bounds& b) const {
    for (int i = 0; i < 3; ++i) {
        if (i == axis_) continue;
        if (a.min[i] > b.max[i] || b.min[i] > a.max[i]) return false;
    }
    return true;
}

}  // namespace platform
