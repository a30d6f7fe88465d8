#pragma once

#include <memory>

#include "platform/scene/GameObject.h"

namespace platform {

// Deep copy of a tree that belongs to no scene yet: objects, transforms and every component
// with its field table copied. References into the copied tree are remapped to the copies;
// references outside it stay as they were.
std::unique_ptr<GameObject> cloneDetached(const GameObject& original);

}  // namespace platform
