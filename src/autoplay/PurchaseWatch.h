#pragma once

#include <string>
#include <vector>

#include "autoplay/View.h"

namespace autoplay {

struct Purchase {
    double time = 0;  // simulated seconds since the game started
    int level = 0;
    ZoneKind kind = ZoneKind::Table;
    int index = 0;
    std::string what;  // "table 1", "juicer 0", "next level", ...
    int price = 0;     // coins the zone took for it in this run
};

// Tells completed purchases from the zones' labels, frame to frame: a zone that was taking
// coins and was down to its last coins stops taking them, shows a new price, or goes away.
class PurchaseWatch {
  public:
    std::vector<Purchase> update(const View& v);

  private:
    struct Seen {
        platform::ObjectId zone{};
        ZoneSeen last;
        int stepPrice = 0;  // the highest price shown open since the step began
        bool current = false;
    };
    std::vector<Seen> seen_;
};

}  // namespace autoplay
