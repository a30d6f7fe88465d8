#pragma once

#include "platform/services/Random.h"

namespace customers {

// One customer's order: how many juices of kind 0 and of kind 1, and its value in coins.
struct Order {
    int type1 = 0;
    int type2 = 0;
    int tip = 0;
    friend bool operator==(const Order&, const Order&) = default;
};

// What decides the next order of a table.
struct OrderContext {
    int level = 1;
    int build0 = 0;  // build level of juicer 0 (makes kind 1)
    int build1 = 0;  // build level of juicer 1 (makes kind 0)
    int tableNum = 0;
    bool fixDouble = false;  // already inverted for this order
};

// A new table's first customer: 1 to 4 juices of kind 1.
Order firstOrder(platform::Random& random);
// Every later customer. Draws x before y, then the value (or z and its value for the first
// table while the second juicer is not built).
Order nextOrder(platform::Random& random, const OrderContext& context);
// 2 coins an item plus a random 1 to items - 1 (1 for a single item).
int orderValue(platform::Random& random, int items);

}  // namespace customers
