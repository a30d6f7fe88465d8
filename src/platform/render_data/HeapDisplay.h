#pragma once

#include "platform/registry/ComponentRegistry.h"

namespace platform {

// Draws this object's children heaped instead of where they stand: child k goes into short
// stacks of `perStack`, the first stack on the object's world position and the next ones
// around it, `spacing` apart, each piece `step` above the one below it. Only the drawing moves;
// the scene keeps its transforms, so a pile the game lays out as one tall column of coins
// reads as a pile of coins on the table.
// Scene file: {"type": "HeapDisplay", "perStack": 4, "spacing": 0.44, "step": 0.16}
class HeapDisplay : public Component {
  public:
    int perStack = 4;
    float spacing = 0.44f;
    float step = 0.16f;

    static void describe(Fields<HeapDisplay>& f) {
        f.field("perStack", &HeapDisplay::perStack)
            .field("spacing", &HeapDisplay::spacing)
            .field("step", &HeapDisplay::step);
    }
};

}  // namespace platform
