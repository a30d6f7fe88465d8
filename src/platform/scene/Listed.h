#pragma once

#include <algorithm>
#include <vector>

namespace platform {

// A base that keeps a list of every live object of a component type that has few instances
// and is looked for often (the cameras, the buttons): going through the list costs what the
// instances number, a walk of the tree what the scene does. The list holds the instances of
// every runtime and of objects in no scene (templates): callers keep those of their scene.
//   class Camera : public Component, public Listed<Camera> { ... };
template <class T>
class Listed {
  public:
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

    // Calls `fn(T&)` for each live instance, oldest first.
    template <class Fn>
    static void forEachInstance(Fn fn) {
        for (Listed* l : list()) fn(*static_cast<T*>(l));
    }

  protected:
    Listed() { list().push_back(this); }
    ~Listed() { std::erase(list(), this); }

  private:
    // Never destroyed, so an instance that outlives the statics still leaves it safely.
    static std::vector<Listed*>& list() {
        static auto* instances = new std::vector<Listed*>;
        return *instances;
    }
};

}  // namespace platform
