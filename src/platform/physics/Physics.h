#pragma once

namespace platform {

class Scene;

// Contacts and rigid bodies, stepped once per fixed step after the fixedUpdate pass.
class Physics {
public:
    void step(Scene& scene, double dt);
};

}  // namespace platform
