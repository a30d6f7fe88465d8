#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Shape.h"

namespace platform {
class GameObject;
}

namespace autoplay {

// A map of the floor in small square cells: where the character's body fits between the
// solid scenery (walls, machines), found by testing its collision box at every cell. Paths
// go around what is solid and, at a price, around volumes the walker would rather not cross
// (a purchase zone that would take coins, the bin that would empty the pile).
class NavGrid {
  public:
    static constexpr float kCell = 0.25f;

    // Maps the floor under `level`: the box spanned by its solid colliders (its walls), or
    // `fallback` grown by a margin when it has none.
    void build(const platform::GameObject& level, const platform::Bounds& fallback);
    // A number that changes when the solid scenery under `level` moves, appears or goes.
    static std::uint64_t sceneryStamp(const platform::GameObject& level);

    bool walkable(glm::vec2 p) const;
    // Waypoints on the floor (x, z) from `from` to a cell from which the character reaches
    // into `goal`, the first one past `from` (none when it reaches from where it stands);
    // nothing when there is no way.
    std::optional<std::vector<glm::vec2>> path(
        glm::vec2 from, const platform::WorldShape& goal,
        const std::vector<platform::WorldShape>& avoid) const;

    // A straight walk from a to b keeps the body clear of the scenery.
    bool clear(glm::vec2 a, glm::vec2 b) const;

    bool empty() const { return columns_ == 0; }

  private:
    int index(int cx, int cz) const { return cz * columns_ + cx; }
    glm::ivec2 cellOf(glm::vec2 p) const;
    glm::vec2 centre(int cx, int cz) const;
    bool inside(int cx, int cz) const { return cx >= 0 && cz >= 0 && cx < columns_ && cz < rows_; }
    bool open(int cx, int cz) const { return inside(cx, cz) && walkable_[index(cx, cz)]; }
    // A straight walk from a to b crosses only open cells without extra cost.
    bool straight(glm::vec2 a, glm::vec2 b, const std::vector<std::uint8_t>& cost) const;

    // The steps of path(). Calls fn(cx, cz) for each cell from which the hand reaches `shape`.
    template <class Fn>
    void eachCellInReach(const platform::WorldShape& shape, Fn fn) const;
    // 1 for each cell from which the hand would touch one of `avoid`.
    std::vector<std::uint8_t> avoidCost(const std::vector<platform::WorldShape>& avoid) const;
    // 1 for each open cell from which the hand reaches into `goal`.
    std::vector<std::uint8_t> goalCells(const platform::WorldShape& goal) const;
    // `cell` when it is open, else the first open cell in the rings around it.
    std::optional<glm::ivec2> nearestOpen(glm::ivec2 cell) const;
    // A* from `start` to a goal cell: the centres of the cells after `start`, none when it is
    // one; nothing when there is no way.
    std::optional<std::vector<glm::vec2>> search(glm::ivec2 start, const platform::WorldShape& goal,
                                                 const std::vector<std::uint8_t>& cost) const;
    // From each point, on to the farthest later one in plain view.
    std::vector<glm::vec2> straighten(glm::vec2 from, const std::vector<glm::vec2>& cellsOnWay,
                                      const std::vector<std::uint8_t>& cost) const;

    glm::vec2 origin_{0.f};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> walkable_;
};

// The character's solid box standing at floor point p.
platform::WorldShape bodyAt(glm::vec2 p);
// How far the character reaches from floor point p: its hand volume, whichever way it faces.
platform::WorldShape reachAt(glm::vec2 p);

}  // namespace autoplay
