/*
 * Maps a level's fixed colliders onto a flat grid of open and blocked cells and finds walks across
 * it. build() takes a snapshot, and sceneryStamp() gives the caller a number to compare so it
 * knows when to build again. path() picks a start cell, marks the cells to avoid, runs an A*
 * search and then merges the cells into a few long legs. Ground points are glm::vec2 whose y holds
 * the world's z.
 */
#include "autoplay/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <queue>

#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace autoplay {
namespace {

// Around the player's body (templates/level/Player.json), a little wider so paths keep off
// the walls instead of grazing them. Cells are tested at their centres, so a walk may still
// graze a corner; the walker checks its next leg from where it really stands.
constexpr glm::vec3 kBodyHalf{0.45f, 0.9f, 0.45f};
// Equal to the body's half height, so the box stands on the floor and spans heights 0 to 1.8.
constexpr float kBodyLift = 0.9f;
// The hand volume reaches about this far from the body's centre in the facing direction.
constexpr float kReach = 0.9f;
constexpr float kMargin = 4.f;
// Extra cost of a cell from which the hand would touch a volume to avoid.
constexpr float kAvoidCost = 25.f;
// A solid far off (a level file's huge but finite number) must not make the map endless nor
// its cell numbers overflow: the map has at most this many cells a side, and a point far
// beyond it numbers a cell just as far off the map.
constexpr int kMostCells = 4096;
constexpr double kFarCell = 1 << 20;

// The negated test also sends NaN and infinity to the cap, which keeps the cast to int defined.
// With cells of 0.5 an extent of 10.2 gives 20.4, rounded up to 21; an extent of 0 still gives one
// cell.
int cellsOver(float extent, float cell) {
    const double n = std::ceil(static_cast<double>(extent) / cell);
    if (!(n < kMostCells)) return kMostCells;
    return std::max(1, static_cast<int>(n));
}

// Rounds down rather than towards zero: a point just before the origin gets -1, off the map, where
// a plain cast would put it in cell 0. NaN fails the first test and lands far off the map as well.
int cellNumber(float offset, float cell) {
    const double c = std::floor(static_cast<double>(offset) / cell);
    if (!(c > -kFarCell)) return static_cast<int>(-kFarCell);
    if (!(c < kFarCell)) return static_cast<int>(kFarCell);
    return static_cast<int>(c);
}

bool carriedByBody(const platform::GameObject& o) {
    return o.getComponent<platform::Rigidbody>() || o.getComponent<platform::CharacterBody>();
}

// Colliders that stop the character and stay where they are: solid, not carried by a body
// that moves (a coin, a customer) nor by a character. A subtree without colliders, switched
// off or carried by a body holds none.
template <class Fn>
void eachSolidBelow(const platform::GameObject& o, Fn& fn) {
    if (!o.activeSelf() || o.collidersInTree() == 0 || carriedByBody(o)) return;
    for (const auto& c : o.components())
        if (const platform::Collider* collider = c->as<platform::Collider>())
            if (!collider->isTrigger && collider->isActiveAndEnabled()) fn(collider->worldShape());
    for (const auto& child : o.children()) eachSolidBelow(*child, fn);
}

template <class Fn>
void eachSolid(const platform::GameObject& level, Fn&& fn) {
    // The walk down checks only the level and what is below it, so a body on an ancestor has to be
    // looked for here.
    for (const platform::GameObject* o = level.parent(); o; o = o->parent())
        if (carriedByBody(*o)) return;
    eachSolidBelow(level, fn);
}

}  // namespace

// The identity rotation keeps the box aligned with the axes, so a cell is open or blocked
// whichever way the player faces.
platform::WorldShape bodyAt(glm::vec2 p) {
    return platform::WorldShape::box({p.x, kBodyLift, p.y}, glm::quat(1.f, 0.f, 0.f, 0.f),
                                     kBodyHalf);
}

// A sphere, because the hand may point in any direction once the player stands there.
platform::WorldShape reachAt(glm::vec2 p) {
    return platform::WorldShape::sphere({p.x, kBodyLift, p.y}, kReach);
}

std::uint64_t NavGrid::sceneryStamp(const platform::GameObject& level) {
    std::uint64_t stamp = 1469598103934665603ull;
    auto mix = [&](float f) {
        // Rounding to hundredths hides tiny jitter: 1.234 and 1.231 both count as 123. The
        // multiplication after each value makes the result depend on the order of the solids, too.
        stamp ^= static_cast<std::uint64_t>(std::llround(f * 100.f));
        stamp *= 1099511628211ull;
    };
    eachSolid(level, [&](const platform::WorldShape& s) {
        const platform::Bounds b = s.bounds();
        mix(b.min.x), mix(b.min.z), mix(b.max.x), mix(b.max.z), mix(b.min.y);
    });
    return stamp;
}

void NavGrid::build(const platform::GameObject& level, const platform::Bounds& fallback) {
    std::vector<platform::WorldShape> solids;
    eachSolid(level, [&](const platform::WorldShape& s) { solids.push_back(s); });
    // Starts inside out, so the first box merged in, from a solid or from the fallback, sets both
    // corners.
    platform::Bounds area{glm::vec3(std::numeric_limits<float>::max()),
                          glm::vec3(std::numeric_limits<float>::lowest())};
    for (const platform::WorldShape& s : solids) {
        const platform::Bounds b = s.bounds();
        area.min = glm::min(area.min, b.min);
        area.max = glm::max(area.max, b.max);
    }
    // Walls enclose the floor; without walls the map reaches a little past what is known.
    if (solids.size() < 2) {
        area.min = glm::min(area.min, fallback.min - glm::vec3(kMargin));
        area.max = glm::max(area.max, fallback.max + glm::vec3(kMargin));
    }
    origin_ = {area.min.x, area.min.z};
    columns_ = cellsOver(area.max.x - area.min.x, kCell);
    rows_ = cellsOver(area.max.z - area.min.z, kCell);
    // Both sides are capped at 4096, so the product is at most 16777216 and fits an int.
    walkable_.assign(static_cast<std::size_t>(columns_ * rows_), 1);
    for (const platform::WorldShape& s : solids) {
        const platform::Bounds b = s.bounds();
        if (b.max.y <= 0.f || b.min.y >= 2.f * kBodyLift) continue;  // under the floor, overhead
        // The window is widened by half a body, since a solid also blocks cells beside it where
        // the body would overlap it. The exact test below then spares the cells that only the
        // bounding box covers, as with a rotated wall.
        const glm::ivec2 lo = cellOf({b.min.x - kBodyHalf.x, b.min.z - kBodyHalf.z});
        const glm::ivec2 hi = cellOf({b.max.x + kBodyHalf.x, b.max.z + kBodyHalf.z});
        for (int cz = std::max(0, lo.y); cz <= std::min(rows_ - 1, hi.y); ++cz)
            for (int cx = std::max(0, lo.x); cx <= std::min(columns_ - 1, hi.x); ++cx) {
                std::uint8_t& cell = walkable_[static_cast<std::size_t>(index(cx, cz))];
                if (cell && platform::overlaps(bodyAt(centre(cx, cz)), s)) cell = 0;
            }
    }
}

glm::ivec2 NavGrid::cellOf(glm::vec2 p) const {
    return {cellNumber(p.x - origin_.x, kCell), cellNumber(p.y - origin_.y, kCell)};
}

glm::vec2 NavGrid::centre(int cx, int cz) const {
    return origin_ + (glm::vec2(cx, cz) + 0.5f) * kCell;
}

bool NavGrid::walkable(glm::vec2 p) const {
    const glm::ivec2 c = cellOf(p);
    return open(c.x, c.y);
}

bool NavGrid::clear(glm::vec2 a, glm::vec2 b) const {
    static const std::vector<std::uint8_t> noCost;
    // An empty cost list means that only blocked cells stop the line; volumes to avoid do not
    // count here.
    return straight(a, b, noCost);
}

bool NavGrid::straight(glm::vec2 a, glm::vec2 b, const std::vector<std::uint8_t>& cost) const {
    const float length = glm::distance(a, b);
    // Samples lie at most half a cell apart, both ends included: 2.6 cells give 6 steps and 7
    // samples. At least one step avoids dividing by zero when both points coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (kCell * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        const glm::ivec2 c = cellOf(glm::mix(a, b, static_cast<float>(i) / steps));
        // Tested before the cost lookup, which needs a cell inside the map for its index.
        if (!open(c.x, c.y)) return false;
        if (!cost.empty() && cost[static_cast<std::size_t>(index(c.x, c.y))]) return false;
    }
    return true;
}

template <class Fn>
void NavGrid::eachCellInReach(const platform::WorldShape& shape, Fn fn) const {
    // The bounds grown by the reach only narrow down the candidates; the sphere test decides.
    const platform::Bounds b = shape.bounds();
    const glm::ivec2 lo = cellOf({b.min.x - kReach, b.min.z - kReach});
    const glm::ivec2 hi = cellOf({b.max.x + kReach, b.max.z + kReach});
    for (int cz = std::max(0, lo.y); cz <= std::min(rows_ - 1, hi.y); ++cz)
        for (int cx = std::max(0, lo.x); cx <= std::min(columns_ - 1, hi.x); ++cx)
            if (platform::overlaps(reachAt(centre(cx, cz)), shape)) fn(cx, cz);
}

std::vector<std::uint8_t> NavGrid::avoidCost(const std::vector<platform::WorldShape>& avoid) const {
    std::vector<std::uint8_t> cost(walkable_.size(), 0);
    for (const platform::WorldShape& s : avoid)
        eachCellInReach(s,
                        [&](int cx, int cz) { cost[static_cast<std::size_t>(index(cx, cz))] = 1; });
    return cost;
}

std::vector<std::uint8_t> NavGrid::goalCells(const platform::WorldShape& goal) const {
    std::vector<std::uint8_t> isGoal(walkable_.size(), 0);
    eachCellInReach(goal, [&](int cx, int cz) {
        // Blocked cells are left out even when the hand would reach from them, as the body cannot
        // stand there.
        if (open(cx, cz)) isGoal[static_cast<std::size_t>(index(cx, cz))] = 1;
    });
    return isGoal;
}

std::optional<glm::ivec2> NavGrid::nearestOpen(glm::ivec2 cell) const {
    if (open(cell.x, cell.y)) return cell;
    // Searches growing squares up to 7 cells out. The inner cells of each square are already known
    // to be closed, so the first hit lies on its edge. On a tie the lowest z wins, then the lowest
    // x.
    for (int r = 1; r < 8; ++r)
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx)
                if (open(cell.x + dx, cell.y + dz)) return cell + glm::ivec2(dx, dz);
    return std::nullopt;
}

std::optional<std::vector<glm::vec2>> NavGrid::search(glm::ivec2 start,
                                                      const platform::WorldShape& goal,
                                                      const std::vector<std::uint8_t>& cost) const {
    const std::vector<std::uint8_t> isGoal = goalCells(goal);
    const std::size_t cells = walkable_.size();
    const glm::vec2 goalCentre{goal.center.x, goal.center.z};
    auto heuristic = [&](int cx, int cz) {
        // Counted in cells, like the step costs. The reach is taken off because the walk ends when
        // the hand touches the goal, before the body gets to its centre.
        return std::max(0.f, glm::distance(centre(cx, cz), goalCentre) - kReach) / kCell;
    };
    std::vector<float> g(cells, std::numeric_limits<float>::infinity());
    std::vector<int> cameFrom(cells, -1);
    using Node = std::pair<float, int>;
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> frontier;
    const int s = index(start.x, start.y);
    g[static_cast<std::size_t>(s)] = 0.f;
    frontier.push({heuristic(start.x, start.y), s});
    int reached = -1;
    while (!frontier.empty()) {
        const auto [f, at] = frontier.top();
        frontier.pop();
        const int cx = at % columns_, cz = at / columns_;
        const float gat = g[static_cast<std::size_t>(at)];
        // The queue cannot lower an entry, so a cheaper way adds a second one. A cell queued at
        // cost 10 and then 8, with 5 to go, has entries 15 and 13; when 15 comes up it exceeds 8 +
        // 5 and is dropped. The small tolerance absorbs float rounding.
        if (f > gat + heuristic(cx, cz) + 1e-3f) continue;  // a stale entry
        // Checked on leaving the queue, not on entering it, so that entries with a lower estimate
        // get their turn first.
        if (isGoal[static_cast<std::size_t>(at)]) {
            reached = at;
            break;
        }
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz) continue;
                const int nx = cx + dx, nz = cz + dz;
                if (!open(nx, nz)) continue;
                // A diagonal step needs both neighbouring side cells open, or the body would cut
                // through the corner of a solid.
                if (dx && dz && (!open(cx + dx, cz) || !open(cx, cz + dz))) continue;  // corners
                const int n = index(nx, nz);
                // A straight step into an avoided cell costs 26 instead of 1, so a detour of up to
                // 25 extra steps is preferred to crossing one. Avoided cells remain passable when
                // there is no other way.
                const float step = (dx && dz ? 1.41421356f : 1.f) +
                                   (cost[static_cast<std::size_t>(n)] ? kAvoidCost : 0.f);
                if (gat + step < g[static_cast<std::size_t>(n)]) {
                    g[static_cast<std::size_t>(n)] = gat + step;
                    cameFrom[static_cast<std::size_t>(n)] = at;
                    frontier.push({gat + step + heuristic(nx, nz), n});
                }
            }
    }
    if (reached < 0) return std::nullopt;
    std::vector<glm::vec2> cellsOnWay;
    // Follows the links back from the goal and leaves out the start cell, so the list is empty
    // when the start already reaches the goal.
    for (int at = reached; at != s; at = cameFrom[static_cast<std::size_t>(at)])
        cellsOnWay.push_back(centre(at % columns_, at / columns_));
    std::reverse(cellsOnWay.begin(), cellsOnWay.end());
    return cellsOnWay;
}

std::vector<glm::vec2> NavGrid::straighten(glm::vec2 from, const std::vector<glm::vec2>& cellsOnWay,
                                           const std::vector<std::uint8_t>& cost) const {
    std::vector<glm::vec2> way;
    glm::vec2 here = from;
    std::size_t next = 0;
    while (next < cellsOnWay.size()) {
        std::size_t far = next;
        // Tries the farthest cell first and stops at index next + 1. If none is in straight view,
        // far stays at next, which needs no test as the search linked it to the cell before. With
        // 10 cells and a clear line to index 6, the leg ends there and the next begins at 7.
        // Marked cells fail the test, so the way through an avoided area stays cell by cell.
        for (std::size_t j = cellsOnWay.size(); j-- > next + 1;)
            if (straight(here, cellsOnWay[j], cost)) {
                far = j;
                break;
            }
        way.push_back(cellsOnWay[far]);
        here = cellsOnWay[far];
        next = far + 1;
    }
    return way;
}

std::optional<std::vector<glm::vec2>> NavGrid::path(
    glm::vec2 from, const platform::WorldShape& goal,
    const std::vector<platform::WorldShape>& avoid) const {
    // No value means no way was found, while an empty list means the goal is in reach from the
    // start cell. Callers must keep the two apart: the bot gives up on the first and heads for the
    // goal's centre on the second.
    if (empty()) return std::nullopt;
    // A push against a wall can leave the body half inside: start from the nearest open cell.
    const std::optional<glm::ivec2> start = nearestOpen(cellOf(from));
    if (!start) return std::nullopt;
    const std::vector<std::uint8_t> cost = avoidCost(avoid);
    const std::optional<std::vector<glm::vec2>> cells = search(*start, goal, cost);
    if (!cells) return std::nullopt;
    // Uses the true position rather than the start cell's centre, so the first leg is checked from
    // where the walker stands.
    return straighten(from, *cells, cost);
}

}  // namespace autoplay
