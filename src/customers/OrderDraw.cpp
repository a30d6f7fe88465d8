/*
 * Draws random customer orders and their coin values from the table's progress.
 */
#include "customers/OrderDraw.h"

#include <algorithm>

namespace customers {

int orderValue(platform::Random& random, int items) {
    // Three items give 6 plus 1 or 2, so 7 or 8 coins.
    return random.range(1, items) + 2 * items;
}

Order firstOrder(platform::Random& random) {
    const int n = random.range(1, 5);
    return {0, n, orderValue(random, n)};
}

Order nextOrder(platform::Random& random, const OrderContext& c) {
    const int most = 5 + 2 * c.level;
    const int x = c.build0 != 0 ? random.range(1, most) : 0;
    const int y = c.build1 != 0 ? random.range(1, most) : 0;
    int p = 0;
    int q = 0;
    if (c.level == 1) {
        p = y;
        q = x;
    } else if (c.fixDouble) {
        p = std::max(x, y);
        q = std::min(x, y);
    } else {
        // At level 2 each draw is 1 to 8; x = 6 and y = 2 give two of kind 0 and six of kind 1,
        // and `fixDouble` swaps them.
        p = std::min(x, y);
        q = std::max(x, y);
    }
    const int type1 = c.level == 1 ? 0 : p;
    const int type2 = q;
    if (c.tableNum != 0 || c.build1 != 0) return {type1, type2, orderValue(random, type1 + type2)};
    const int z = c.build0 != 0 ? random.range(1, most) : 0;
    return {0, z, orderValue(random, z)};
}

}  // namespace customers
