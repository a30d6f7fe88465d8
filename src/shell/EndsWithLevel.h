#pragma once

namespace shell {

// Something of the level being played that lives outside the level's content, such as coins
// on their way to the wallet: the level change ends it before the store is wiped, so nothing
// of the old level reaches the new one.
class EndsWithLevel {
  public:
    virtual ~EndsWithLevel() = default;
    virtual void endWithLevel() = 0;
};

}  // namespace shell
