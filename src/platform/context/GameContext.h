#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// The game's run-wide state: the shared instances, callback lists, limits and scratch lists
// that the game's classes name as statics. Each runtime owns one. A part (a plain struct with
// its defaults) is made the first time the runtime's code asks for it and goes with the
// runtime, so a new runtime is a new run and two runtimes side by side never share a part.
class GameContext {
  public:
    GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    template <class Part>
    Part& get() {
        const std::size_t slot = slotOf<Part>();
        if (slot >= parts_.size()) parts_.resize(slot + 1);
        std::unique_ptr<Piece>& piece = parts_[slot];
        if (!piece) piece = std::make_unique<Holder<Part>>();
        return static_cast<Holder<Part>&>(*piece).part;
    }

    // Whether this context has made `Part` yet (nothing of it was read or written before).
    template <class Part>
    bool has() const {
        const std::size_t slot = slotOf<Part>();
        return slot < parts_.size() && parts_[slot] != nullptr;
    }

  private:
    struct Piece {
        virtual ~Piece() = default;
    };
    template <class Part>
    struct Holder final : Piece {
        Part part{};
    };

    // Every part type gets one slot number for the whole process, the same in every context.
    static std::size_t newSlot();
    template <class Part>
    static std::size_t slotOf() {
        static const std::size_t slot = newSlot();
        return slot;
    }

    std::vector<std::unique_ptr<Piece>> parts_;
};

// The context of the current runtime (Runtime::current()).
GameContext& currentContext();

class Object;
// Validating builds: a shared instance named in the current context must be empty or live in
// the current runtime's scene; one of another runtime's would leak between runs.
void checkSharedInstance(const Object* target);

}  // namespace platform
