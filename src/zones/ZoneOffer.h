#pragma once

namespace zones {

// What a purchase zone sells, as the zone itself tells it to whoever draws or reads it.
enum class ZoneKind { Table, Juicer, Car, Worker, Waiter, Shoe, NextLevel };

struct ZoneOffer {
    ZoneKind kind = ZoneKind::Table;
    int index = 0;         // the table's or juicer's number
    bool upgrade = false;  // the thing is there: the zone now sells its next level
};

}  // namespace zones
