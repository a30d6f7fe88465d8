#pragma once

#include <stdexcept>

namespace platform {

// The store cannot work: its data folder cannot be created or written, or its file cannot be
// opened for a reason other than damage. The message names the folder or file and the reason.
class PrefsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
