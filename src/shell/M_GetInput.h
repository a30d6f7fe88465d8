#pragma once

#include "platform/registry/ComponentRegistry.h"

namespace shell {

// Developer keys, polled every frame tick once start-up has finished: C grants 100 coins,
// N moves to the next level, P freezes the game and saves a screenshot. Keys pressed in the
// same frame all act, in that order.
class M_GetInput : public platform::Component {
  public:
    static void UpdateInput();
};

}  // namespace shell
