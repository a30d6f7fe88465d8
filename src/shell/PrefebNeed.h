#pragma once

#include "platform/registry/ComponentRegistry.h"

namespace shell {

// Holds the templates the game clones at run time: `coinPF`, one coin.
class PrefebNeed : public platform::Component {
  public:
    platform::Ref<platform::GameObject> coinPF;

    static void describe(platform::Fields<PrefebNeed>& f) {
        f.field("coinPF", &PrefebNeed::coinPF);
    }
};

}  // namespace shell
