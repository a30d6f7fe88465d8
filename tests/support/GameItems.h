#pragma once

#include <string>

#include "platform/Runtime.h"
#include "production/Item.h"
#include "production/SpawnType.h"

namespace testsupport {

// A loose item of the game's own template: a ripe raw fruit of `kind`, or a ready juice.
inline platform::GameObject& makeItem(platform::Runtime& r, production::SpawnType kind,
                                      bool juice = false) {
    using production::Item;
    platform::GameObject& o =
        r.scene.instantiate(r.resources.loadTemplate("templates/production/Item"));
    const int k = static_cast<int>(kind);
    if (juice) {
        o.child(Item::kJuiceHolder)->child(k)->setActive(true);
        o.setName(std::string(production::kFinishName));
    } else {
        o.child(k)->setActive(true);
        o.setName(std::string(production::spawnTypeName(kind)));
    }
    return o;
}

}  // namespace testsupport
