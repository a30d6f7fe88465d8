#pragma once

namespace production {

// What a juicer asks the component on a waiter's root before serving it: a waiter fetching
// juice of kind 0 is refused by juicer 0, one fetching kind 1 by juicer 1. The staff's waiter
// implements it; a root named "Waiter" without it is served.
class JuicerRefusal {
  public:
    virtual ~JuicerRefusal() = default;
    // The waiter is fetching kind 0 (juicer 0 refuses it).
    virtual bool refuse() const = 0;
    // The waiter is fetching kind 1 (juicer 1 refuses it).
    virtual bool refuse1() const = 0;
};

}  // namespace production
