#pragma once

#include <string>

namespace platform {

// A new random GUID in its 36-character hyphenated lower-case form.
std::string newGuid();

}  // namespace platform
