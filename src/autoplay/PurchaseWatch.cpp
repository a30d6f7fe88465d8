#include "autoplay/PurchaseWatch.h"

#include <algorithm>

#include "autoplay/Plan.h"

namespace autoplay {
namespace {

// A zone takes at most one coin per physics tick; a frame spans at most five (0.1 s).
constexpr int kMostCoinsPerFrame = 5;

}  // namespace

std::vector<Purchase> PurchaseWatch::update(const View& v) {
    std::vector<Purchase> bought;
    for (Seen& s : seen_) s.current = false;
    for (const ZoneSeen& z : v.zones) {
        auto it = std::find_if(seen_.begin(), seen_.end(),
                               [&](const Seen& s) { return s.zone == z.object; });
        // A zone shows its price once it opens; what it holds before is no price.
        const int shown = z.open ? z.price : 0;
        if (it == seen_.end()) {
            seen_.push_back({z.object, z, shown, true});
            continue;
        }
        const ZoneSeen& was = it->last;
        if (was.open && was.price <= kMostCoinsPerFrame && (!z.open || z.price > was.price)) {
            bought.push_back(
                {v.time, v.level, was.kind, was.index, purchaseName(was), it->stepPrice});
            it->stepPrice = 0;
        }
        it->stepPrice = std::max(it->stepPrice, shown);
        it->last = z;
        it->current = true;
    }
    // A zone that goes away right after its last coin sold its one thing (a table, the exit).
    for (const Seen& s : seen_)
        if (!s.current && s.last.open && s.last.price <= kMostCoinsPerFrame && v.playing)
            bought.push_back(
                {v.time, v.level, s.last.kind, s.last.index, purchaseName(s.last), s.stepPrice});
    std::erase_if(seen_, [](const Seen& s) { return !s.current; });
    return bought;
}

}  // namespace autoplay
