/*
 * Turns the running game into a View, the plain snapshot that planning works from. find() walks a
 * level when its id changes and lists the objects that carry a station component; read() notes
 * which of their components matter. Each look() then clears the View, fills in the end screen, the
 * player and the hand, and has lookAt() copy the state of the stations that are switched on.
 * Trigger volumes come from a TriggerCache, which measures a shape again only after a change.
 * Objects are held by id between frames and looked up afresh, so one that is gone is skipped.
 */
#include "autoplay/View.h"

#include "customers/StartCoin.h"
#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerMove.h"
#include "production/PlayerHand.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "production/SpawnOri.h"
#include "production/SpawnType.h"
#include "production/Trash.h"
#include "progress/M_Coin.h"
#include "shared/Station.h"
#include "shell/M_Level.h"
#include "shell/M_Main.h"
#include "shell/UI_Manager.h"
#include "zones/TriggerCheck.h"

namespace autoplay {
namespace {

// The first maxCount children of the tree are its slots. A slot counts when it holds exactly one
// child and that child is not the waiting marker: of three slots, one empty, one waiting and one
// with fruit, the result is 1.
int ripeFruit(const production::SpawnOri& tree) {
    int ripe = 0;
    for (int i = 0; i < tree.maxCount; ++i) {
        const platform::GameObject* slot = tree.gameObject().child(static_cast<std::size_t>(i));
        if (slot && slot->childCount() == 1 && slot->child(0)->name() != production::kWaitName)
            ++ripe;
    }
    return ripe;
}

// Every object under `root`, switched on or not, in tree order.
template <class Fn>
void walk(const platform::GameObject& root, Fn&& fn) {
    // The parent comes before its children, and a return inside fn ends only the visit to that one
    // object; the walk still goes on to its children.
    fn(root);
    for (const auto& child : root.children()) walk(*child, fn);
}

bool isStation(const platform::Component& c) {
    return dynamic_cast<const shared::Station*>(&c) != nullptr;
}

// The first enabled collider on the object itself, children not searched, whose trigger flag
// matches: true asks for a volume that senses, false for a solid body. Null when there is none.
platform::Collider* colliderOf(const platform::GameObject& o, bool trigger) {
    for (const auto& c : o.components())
        if (platform::Collider* collider = c->as<platform::Collider>())
            if (collider->isTrigger == trigger && collider->isActiveAndEnabled()) return collider;
    return nullptr;
}

platform::Collider* triggerOf(const platform::GameObject& o) {
    return colliderOf(o, true);
}

// What a collider's own fields say of its shape.
glm::vec4 fieldsOf(platform::Collider& c, glm::vec3& centre) {
    // A box puts its size in x, y, z and a sphere its radius in w, so a change to either shows up
    // when place() compares the vectors.
    if (const auto* box = c.as<platform::BoxCollider>()) {
        centre = box->center;
        return {box->size, 0.f};
    }
    if (const auto* sphere = c.as<platform::SphereCollider>()) {
        centre = sphere->center;
        return {0.f, 0.f, 0.f, sphere->radius};
    }
    // For other collider types the fields are not known here. The negative w tells place() to
    // measure the shape on every call instead of relying on the cache.
    centre = glm::vec3(0.f);
    return glm::vec4(-1.f);
}

void lookAtEndScreen(platform::Runtime& rt, View& v) {
    v.endScreen = shell::UI_Manager::InUI;
    shell::UI_Manager* ui = shell::M_Main::ui.get();
    platform::GameObject* end = ui ? ui->endUI.get() : nullptr;
    // Without a visible end screen nextButton is left as clear() set it.
    if (!v.endScreen || !end || !end->activeInHierarchy()) return;
    (void)rt;
    if (auto* button = end->getComponentInChildren<platform::Button>()) {
        if (auto* rect = button->gameObject().getComponent<platform::RectTransform>()) {
            const platform::ScreenRect r = rect->screenRect();
            // A rectangle of a pixel or less in either direction gives no point to press.
            // Otherwise the middle is taken: corners (100, 40) and (300, 100) give (200, 70).
            if (r.size().x > 1.f && r.size().y > 1.f) v.nextButton = (r.min + r.max) * 0.5f;
        }
    }
}

}  // namespace

// Fills in the id, volume and position of `p`, or returns false and leaves `p` untouched when the
// object has no enabled trigger. Callers take false to mean that the station cannot be used now
// and leave it out of the View.
bool Eyes::TriggerCache::place(const platform::GameObject& o, Place& p) {
    platform::Collider* c = triggerOf(o);
    if (!c) return false;
    // Stations stand still: the volume is measured again only when the collider, its fields
    // or its object's place in the world change.
    const platform::Transform& t = o.transform();
    const glm::mat4 w = t.worldMatrix();
    const glm::quat r = t.rotation();
    const glm::vec3 sc = t.lossyScale();
    glm::vec3 cen;
    const glm::vec4 f = fieldsOf(*c, cen);
    // Exact comparison is enough, because a station that stands still yields the same numbers
    // every frame. Whatever else a shape comes to depend on must be added to this test and stored
    // below, or a stale volume would be handed out.
    if (c->id() != collider || f.w < 0.f || w != world || r != rotation || sc != scale ||
        f != size || cen != centre) {
        collider = c->id();
        world = w;
        rotation = r;
        scale = sc;
        size = f;
        centre = cen;
        shape = c->worldShape();
    }
    p.object = o.id();
    p.trigger = shape;
    // The place to walk to is the centre of the trigger volume, put down on the floor, not the
    // object's own origin.
    p.position = {p.trigger.center.x, 0.f, p.trigger.center.z};
    return true;
}

int View::juiceWanted(int kind) const {
    int wanted = 0;
    for (const TableSeen& t : tables) wanted += t.wants[static_cast<std::size_t>(kind)];
    // Goes below zero when more is carried than wanted: tables asking for 2 and 1 with 4 in hand
    // give -1. choose() therefore tests for more than zero.
    return wanted - juiceCarried[static_cast<std::size_t>(kind)];
}

// The pointer leads into this View's own list, so it must not be kept past the next clear() or
// look(). The same holds for table().
const ZoneSeen* View::zone(platform::ObjectId id) const {
    for (const ZoneSeen& z : zones)
        if (z.object == id) return &z;
    return nullptr;
}

const TableSeen* View::table(platform::ObjectId id) const {
    for (const TableSeen& t : tables)
        if (t.object == id) return &t;
    return nullptr;
}

bool touches(const View& v, const Place& p) {
    // Zones set byBody in lookAt() and are tested against the solid body; places without it are
    // tested against the hand's volume.
    return platform::overlaps(p.byBody ? v.body : v.hand, p.trigger);
}

// Puts every field back to its default but lets the five lists keep their storage, so that a View
// reused each frame need not allocate again. The lists are moved into a fresh View and emptied
// there before it replaces this one.
void View::clear() {
    View fresh;
    const auto keep = [](auto& from, auto& to) {
        to = std::move(from);
        to.clear();
    };
    keep(trees, fresh.trees);
    keep(trays, fresh.trays);
    keep(juicers, fresh.juicers);
    keep(tables, fresh.tables);
    keep(zones, fresh.zones);
    *this = std::move(fresh);
}

// Notes the components lookAt() reads, each with its index and id. The component count is stored
// too, so that lookAt() can tell when these notes no longer fit. One object may give several
// readings.
void Eyes::read(const platform::GameObject& o, Station& s) {
    s.components = o.components().size();
    s.readings.clear();
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const platform::Component* p = components[i].get();
        Part part;
        if (dynamic_cast<const production::SpawnOri*>(p)) {
            part = Part::Tree;
        } else if (dynamic_cast<const production::PutDowm*>(p)) {
            part = Part::Tray;
        } else if (dynamic_cast<const customers::TableNeed*>(p)) {
            part = Part::Table;
        } else if (dynamic_cast<const zones::TriggerCheck*>(p)) {
            part = Part::Zone;
        } else if (dynamic_cast<const customers::StartCoin*>(p)) {
            part = Part::StartCoins;
        } else if (dynamic_cast<const production::Trash*>(p)) {
            part = Part::Bin;
        } else {
            continue;
        }
        s.readings.push_back({part, i, p->id()});
    }
}

void Eyes::find(const platform::GameObject& level) {
    level_ = level.id();
    stations_.clear();
    // Objects that are switched off are listed as well, so a station that a purchase switches on
    // later needs no new walk.
    walk(level, [&](const platform::GameObject& o) {
        for (const auto& c : o.components())
            if (isStation(*c)) {
                Station& s = stations_.emplace_back();
                s.object = o.id();
                read(o, s);
                // One entry per object is enough, since read() has already gone through all its
                // components.
                return;
            }
    });
}

void Eyes::lookAt(const platform::GameObject& o, Station& s, View& v) {
    // A component added or gone since the level appeared: read the object again.
    const auto& components = o.components();
    // The count is compared first: only when it matches are the stored indices sure to be in
    // range, and `current &&` keeps the loop from using them otherwise.
    bool current = components.size() == s.components;
    for (const Reading& r : s.readings)
        current = current && components[r.index]->id() == r.component;
    if (!current) read(o, s);
    for (const Reading& r : s.readings) {
        const platform::Component* c = components[r.index].get();
        // The static casts below rest on read() having checked the type and on the ids having just
        // been matched.
        switch (r.part) {
            case Part::Tree: {
                const auto& tree = *static_cast<const production::SpawnOri*>(c);
                TreeSeen seen;
                if (!s.trigger.place(o, seen)) break;
                seen.kind = static_cast<int>(tree.type);
                seen.ripe = ripeFruit(tree);
                v.trees.push_back(seen);
                break;
            }
            case Part::Tray: {
                // A tray and, once its installation is built, the juicer it feeds: the juicer
                // makes the juice of the fruit its tray takes.
                const auto& tray = *static_cast<const production::PutDowm*>(c);
                TraySeen seen;
                if (!s.trigger.place(o, seen)) break;
                seen.kind = tray.finType;
                seen.count = tray.count;
                seen.capacity = production::PutDowm::maxCount;
                v.trays.push_back(seen);
                const production::SpawnFin* juicer = tray.spawnFin.get();
                JuicerSeen j;
                // The tray is already recorded at this point, so a tray without a working juicer
                // still appears in the View. The juicer is another object and has a cache of its
                // own, apart from the tray's.
                if (!juicer || !juicer->gameObject().activeInHierarchy() ||
                    !s.juicer.place(juicer->gameObject(), j))
                    break;
                j.kind = tray.finType;
                j.ready = juicer->finishNum;
                // Started but not finished: with spawnNum 5 and finishNum 2, two are ready and
                // three are in the making.
                j.making = juicer->spawnNum - juicer->finishNum;
                j.full = juicer->enough();
                v.juicers.push_back(j);
                break;
            }
            case Part::Table: {
                const auto& table = *static_cast<const customers::TableNeed*>(c);
                TableSeen seen;
                if (!s.trigger.place(o, seen)) break;
                // Stops at the shorter of the two lists; wants beyond the end of needList keep
                // their default.
                for (std::size_t k = 0; k < seen.wants.size() && k < table.needList.size(); ++k)
                    seen.wants[k] = table.needList[k];
                seen.coins = table.money;
                v.tables.push_back(seen);
                break;
            }
            case Part::Zone: {
                const auto& zone = *static_cast<const zones::TriggerCheck*>(c);
                ZoneSeen seen;
                if (!s.trigger.place(o, seen)) break;  // hidden until an earlier purchase
                seen.byBody = true;
                const zones::ZoneOffer offer = zone.offer();
                seen.kind = offer.kind;
                seen.index = offer.index;
                // What is still to be paid, not the full price: 15 coins into a zone that needs 20
                // leaves 5. It falls as coins go in, and both the planner and PurchaseWatch work
                // with this figure.
                seen.price = zone.needCount - zone.getCount;
                seen.open = zone.activated;
                v.zones.push_back(seen);
                break;
            }
            case Part::StartCoins: {
                Place place;
                if (!static_cast<const customers::StartCoin*>(c)->isUse &&
                    s.trigger.place(o, place))
                    v.startCoins = place;
                break;
            }
            case Part::Bin: {
                Place place;
                if (s.trigger.place(o, place)) v.bin = place;
                break;
            }
        }
    }
}

View Eyes::look(platform::Runtime& rt) {
    View v;
    look(rt, v);
    return v;
}

void Eyes::look(platform::Runtime& rt, View& v) {
    v.clear();
    v.time = rt.time.time;
    // Done before the early returns below, so the end screen is reported even when there is no
    // level or player to look at. In those cases `playing` stays false.
    lookAtEndScreen(rt, v);

    shell::M_Level* levels = shell::M_Main::level.get();
    platform::GameObject* level = levels ? levels->insLevel.get() : nullptr;
    player::PlayerMove* mover = player::PlayerMove::playerMove.get();
    if (!level || !level->activeInHierarchy() || !mover) return;
    // The hand stays the one found first while it is still there, switched on, on the player.
    auto* hand = platform::ObjectTable::findAs<production::PlayerHand>(hand_);
    const platform::GameObject& player = mover->gameObject();
    if (!hand || !hand->gameObject().activeInHierarchy() ||
        (&hand->gameObject() != &player && !hand->gameObject().isDescendantOf(player))) {
        // Searched again only when the remembered hand fails the test. If none is found the id is
        // emptied, and the next look searches once more.
        hand = player.getComponentInChildren<production::PlayerHand>();
        hand_ = hand ? hand->id() : platform::ObjectId{};
    }
    const platform::Collider* handTrigger = hand ? triggerOf(hand->gameObject()) : nullptr;
    const platform::Collider* body = colliderOf(player, false);
    // Both volumes are needed by touches(), so without either the frame does not count as playing.
    // Past this line `hand` cannot be null, because handTrigger was found through it.
    if (!handTrigger || !body) return;
    // Must come before the loop over stations_, which would otherwise still hold the previous
    // level's objects.
    if (level->id() != level_) find(*level);

    v.playing = true;
    v.levelObject = level->id();
    v.level = shell::M_Level::Level.get();
    v.player = mover->transform().position();
    v.hand = handTrigger->worldShape();
    v.body = body->worldShape();
    for (int k = 0; k < production::kSpawnTypeCount; ++k) {
        v.rawCarried[static_cast<std::size_t>(k)] = hand->typeItem()[static_cast<std::size_t>(k)];
        v.juiceCarried[static_cast<std::size_t>(k)] =
            hand->typeFinishItem()[static_cast<std::size_t>(k)];
    }
    v.carried = hand->handItemNum();
    v.capacity = hand->capacity();
    v.wallet = progress::M_Coin::Coin.get();

    for (Station& s : stations_) {
        const auto* o = platform::ObjectTable::findAs<platform::GameObject>(s.object);
        // A station switched off stays listed but is absent from this View. PurchaseWatch relies
        // on that to notice a zone that goes away after its last coin.
        if (o && o->activeInHierarchy()) lookAt(*o, s, v);
    }
}

}  // namespace autoplay
