#pragma once

#include <string>

namespace shared {

// Something a player walks into to use it: a tree, a tray, a table, a purchase zone, the coin
// pile, the bin. Derived beside platform::Component, so that whatever looks at a level (the
// floating tips, the bot) finds every station through this one base, whatever its folder.
class Station {
  public:
    virtual ~Station() = default;
    // What a tip floating over it says; empty when it says nothing.
    virtual std::string tipText() const { return {}; }

  protected:
    Station() = default;
    Station(const Station&) = default;
    Station& operator=(const Station&) = default;
};

}  // namespace shared
