#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Shape.h"
#include "platform/scene/Object.h"
#include "zones/ZoneOffer.h"

namespace platform {
class Collider;
class GameObject;
class Runtime;
}  // namespace platform

namespace autoplay {

// Something the player walks into: a station, a zone, the coin pile. `object` carries the
// trigger; `trigger` is where its volume is this frame.
struct Place {
    platform::ObjectId object{};
    platform::WorldShape trigger;
    glm::vec3 position{0.f};  // the trigger's centre on the floor
    bool byBody = false;      // a zone: it counts the body standing on it, not the hand
};

struct TreeSeen : Place {
    int kind = 0;
    int ripe = 0;  // fruit hanging ripe, ready to be picked
};

struct TraySeen : Place {
    int kind = 0;  // the raw fruit it takes
    int count = 0;
    int capacity = 0;
};

struct JuicerSeen : Place {
    int kind = 0;  // the juice it makes
    int ready = 0;
    int making = 0;     // fruit fed and not yet a cup
    bool full = false;  // its full sign is up: it takes no more fruit
};

struct TableSeen : Place {
    std::array<int, 2> wants{0, 0};  // the order bubble, by juice kind
    bool coins = false;              // coins lie on the table
};

using zones::ZoneKind;

struct ZoneSeen : Place {
    ZoneKind kind = ZoneKind::Table;
    int index = 0;      // table or juicer number
    int price = 0;      // what the label still asks for
    bool open = false;  // taking coins now (a zone rests a second after each purchase)
};

// What a player can see of the game in one frame: where things stand, what the labels and
// bubbles say, what the pile in front of the character holds, the balance and the end screen.
struct View {
    bool playing = false;  // a level and a player are on screen
    int level = 0;
    platform::ObjectId levelObject{};  // the level's content
    double time = 0;

    glm::vec3 player{0.f};
    platform::WorldShape hand;
    platform::WorldShape body;  // the character's own solid shape
    std::array<int, 2> rawCarried{0, 0};
    std::array<int, 2> juiceCarried{0, 0};
    int carried = 0;
    int capacity = 0;
    int wallet = 0;

    std::vector<TreeSeen> trees;
    std::vector<TraySeen> trays;
    std::vector<JuicerSeen> juicers;
    std::vector<TableSeen> tables;
    std::vector<ZoneSeen> zones;
    std::optional<Place> startCoins;
    std::optional<Place> bin;

    bool endScreen = false;
    std::optional<glm::vec2> nextButton;  // screen pixels, origin bottom-left

    int room() const { return capacity - carried; }
    // Juice of `kind` the open orders still want, less what is already carried.
    int juiceWanted(int kind) const;
    const ZoneSeen* zone(platform::ObjectId id) const;
    const TableSeen* table(platform::ObjectId id) const;
    // Back to a view of nothing; the lists keep their room.
    void clear();
};

// Looks at the game each frame. The stations, tables and zones of a level are found once, when
// the level appears, with the components the bot reads on each; each frame reads what they show.
class Eyes {
  public:
    View look(platform::Runtime& rt);
    // The same into `v`, keeping the room its lists already have.
    void look(platform::Runtime& rt, View& v);

  private:
    // A trigger's volume, kept while its collider and everything that places it stay the same.
    struct TriggerCache {
        platform::ObjectId collider{};
        glm::mat4 world{0.f};
        glm::quat rotation{0.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{0.f};
        glm::vec4 size{0.f};  // box size, or sphere radius in w
        glm::vec3 centre{0.f};
        platform::WorldShape shape;

        // False when `o` has no live trigger.
        bool place(const platform::GameObject& o, Place& p);
    };
    enum class Part : std::uint8_t { Tree, Tray, Table, Zone, StartCoins, Bin };
    struct Reading {
        Part part;
        std::size_t index;  // among the object's components
        platform::ObjectId component;
    };
    struct Station {
        platform::ObjectId object{};
        std::size_t components = 0;  // how many the object had when its readings were made
        std::vector<Reading> readings;
        TriggerCache trigger;
        TriggerCache juicer;  // a tray's juicer
    };

    void find(const platform::GameObject& level);
    // The components of `o` the bot reads, in the object's order.
    static void read(const platform::GameObject& o, Station& s);
    void lookAt(const platform::GameObject& o, Station& s, View& v);

    platform::ObjectId level_{};
    std::vector<Station> stations_;
    platform::ObjectId hand_{};  // the player's hand, once found
};

// The hand's volume reaches the place's volume (the body's, for a zone).
bool touches(const View& v, const Place& p);

}  // namespace autoplay
