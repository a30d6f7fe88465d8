#pragma once

namespace platform {

// Analytics that are initialised once and send nothing anywhere.
class Analytics {
  public:
    void initialise() { ++initialiseCalls_; }
    int initialiseCalls() const { return initialiseCalls_; }

  private:
    int initialiseCalls_ = 0;
};

}  // namespace platform
