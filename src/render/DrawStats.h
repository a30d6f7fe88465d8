#pragma once

namespace render {

// What one drawn frame cost the renderer.
struct DrawStats {
    int drawCalls = 0;
    int shapes = 0;  // mesh instances
};

}  // namespace render
