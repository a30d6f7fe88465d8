#include "autoplay/View.h"

#include "customers/StartCoin.h"
#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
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

const platform::Collider* colliderOf(const platform::GameObject& o, bool trigger) {
    for (const platform::Collider* c : o.getComponents<platform::Collider>())
        if (c->isTrigger == trigger && c->isActiveAndEnabled()) return c;
    return nullptr;
}

const platform::Collider* triggerOf(const platform::GameObject& o) {
    return colliderOf(o, true);
}

// False when the object has no live trigger: nobody can walk into it.
bool placeOf(const platform::GameObject& o, Place& p) {
    const platform::Collider* c = triggerOf(o);
    if (!c) return false;
    p.object = o.id();
    p.trigger = c->worldShape();
    p.position = {p.trigger.center.x, 0.f, p.trigger.center.z};
    return true;
}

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
    fn(root);
    for (const auto& child : root.children()) walk(*child, fn);
}

bool isStation(const platform::Component& c) {
    return dynamic_cast<const shared::Station*>(&c) != nullptr;
}

void lookAtTree(const production::SpawnOri& tree, View& v) {
    TreeSeen s;
    if (!placeOf(tree.gameObject(), s)) return;
    s.kind = static_cast<int>(tree.type);
    s.ripe = ripeFruit(tree);
    v.trees.push_back(s);
}

// A tray and, once its installation is built, the juicer it feeds: the juicer makes the juice
// of the fruit its tray takes.
void lookAtTray(const production::PutDowm& tray, View& v) {
    TraySeen s;
    if (!placeOf(tray.gameObject(), s)) return;
    s.kind = tray.finType;
    s.count = tray.count;
    s.capacity = production::PutDowm::maxCount;
    v.trays.push_back(s);
    const production::SpawnFin* juicer = tray.spawnFin.get();
    JuicerSeen j;
    if (!juicer || !juicer->gameObject().activeInHierarchy() || !placeOf(juicer->gameObject(), j))
        return;
    j.kind = tray.finType;
    j.ready = juicer->finishNum;
    j.making = juicer->spawnNum - juicer->finishNum;
    j.full = juicer->enough();
    v.juicers.push_back(j);
}

void lookAtTable(const customers::TableNeed& table, View& v) {
    TableSeen s;
    if (!placeOf(table.gameObject(), s)) return;
    for (std::size_t k = 0; k < s.wants.size() && k < table.needList.size(); ++k)
        s.wants[k] = table.needList[k];
    s.coins = table.money;
    v.tables.push_back(s);
}

void lookAtZone(const zones::TriggerCheck& z, View& v) {
    ZoneSeen s;
    if (!placeOf(z.gameObject(), s)) return;  // hidden until an earlier purchase
    s.byBody = true;
    const zones::ZoneOffer offer = z.offer();
    s.kind = offer.kind;
    s.index = offer.index;
    s.price = z.needCount - z.getCount;
    s.open = z.activated;
    v.zones.push_back(s);
}

void lookAtEndScreen(platform::Runtime& rt, View& v) {
    v.endScreen = shell::UI_Manager::InUI;
    shell::UI_Manager* ui = shell::M_Main::ui.get();
    platform::GameObject* end = ui ? ui->endUI.get() : nullptr;
    if (!v.endScreen || !end || !end->activeInHierarchy()) return;
    (void)rt;
    if (auto* button = end->getComponentInChildren<platform::Button>()) {
        if (auto* rect = button->gameObject().getComponent<platform::RectTransform>()) {
            const platform::ScreenRect r = rect->screenRect();
            if (r.size().x > 1.f && r.size().y > 1.f) v.nextButton = (r.min + r.max) * 0.5f;
        }
    }
}

}  // namespace

int View::juiceWanted(int kind) const {
    int wanted = 0;
    for (const TableSeen& t : tables) wanted += t.wants[static_cast<std::size_t>(kind)];
    return wanted - juiceCarried[static_cast<std::size_t>(kind)];
}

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
    return platform::overlaps(p.byBody ? v.body : v.hand, p.trigger);
}

void Eyes::find(const platform::GameObject& level) {
    level_ = level.id();
    stations_.clear();
    walk(level, [&](const platform::GameObject& o) {
        for (const auto& c : o.components())
            if (isStation(*c)) {
                stations_.push_back(o.id());
                return;
            }
    });
}

View Eyes::look(platform::Runtime& rt) {
    View v;
    v.time = rt.time.time;
    lookAtEndScreen(rt, v);

    shell::M_Level* levels = shell::M_Main::level.get();
    platform::GameObject* level = levels ? levels->insLevel.get() : nullptr;
    player::PlayerMove* mover = player::PlayerMove::playerMove.get();
    if (!level || !level->activeInHierarchy() || !mover) return v;
    auto* hand = mover->gameObject().getComponentInChildren<production::PlayerHand>();
    const platform::Collider* handTrigger = hand ? triggerOf(hand->gameObject()) : nullptr;
    const platform::Collider* body = colliderOf(mover->gameObject(), false);
    if (!handTrigger || !body) return v;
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

    for (platform::ObjectId id : stations_) {
        const auto* o = platform::ObjectTable::findAs<platform::GameObject>(id);
        if (!o || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const platform::Component* p = c.get();
            if (auto* tree = dynamic_cast<const production::SpawnOri*>(p)) {
                lookAtTree(*tree, v);
            } else if (auto* tray = dynamic_cast<const production::PutDowm*>(p)) {
                lookAtTray(*tray, v);
            } else if (auto* table = dynamic_cast<const customers::TableNeed*>(p)) {
                lookAtTable(*table, v);
            } else if (auto* zone = dynamic_cast<const zones::TriggerCheck*>(p)) {
                lookAtZone(*zone, v);
            } else if (auto* coins = dynamic_cast<const customers::StartCoin*>(p)) {
                Place place;
                if (!coins->isUse && placeOf(*o, place)) v.startCoins = place;
            } else if (dynamic_cast<const production::Trash*>(p)) {
                Place place;
                if (placeOf(*o, place)) v.bin = place;
            }
        }
    }
    return v;
}

}  // namespace autoplay
