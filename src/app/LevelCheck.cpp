/*
 * Inspects a level and gathers what is wrong with it as a list of places and messages. Checker
 * applies the rules to the loaded object tree and reads the JSON document only to point a message
 * at the field concerned. check() looks at the tree as the file gives it and checkReach() looks
 * for walking paths once the root is in a scene, so checkLevel runs them in that order.
 * checkLevelTemplate, and through it logLevelProblems, runs check() alone. Both passes append to
 * one list and carry on after a finding, so a single run can return several problems.
 */
#include "app/LevelCheck.h"

#include <limits>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "autoplay/NavGrid.h"
#include "customers/SpawnCustomer.h"
#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/registry/LoadContext.h"
#include "platform/render_data/Animator.h"
#include "platform/resources/SceneLoader.h"
#include "platform/ui/Camera.h"
#include "player/PlayerMove.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "zones/CheckBuild.h"
#include "zones/CheckNextLevel.h"
#include "zones/CheckTable.h"
#include "zones/TriggerCheck.h"

namespace app {
namespace {

using nlohmann::json;
using platform::GameObject;

// The slots the saved lists have: tables 0 to 4, juicers 0 and 1.
constexpr int kTableSlots = 5;
constexpr int kJuicerSlots = 2;
// A minimum, unlike the table count, which has to match exactly: 10 or 12 shoe prices pass, 9 are
// reported.
constexpr std::size_t kShoePrices = 10;

// Depth first, an object's own zones before those of its children, so the list follows the order
// of the tree. The pointers are borrowed and hold only while the tree under `o` lives.
void collectZones(const GameObject& o, std::vector<const zones::TriggerCheck*>& out) {
    for (const zones::TriggerCheck* c : o.getComponents<zones::TriggerCheck>()) out.push_back(c);
    for (const auto& child : o.children()) collectZones(*child, out);
}

// Keeps its findings in the order the rules made them. The document and the locations are held by
// reference, so both must outlive the checker.
class Checker {
  public:
    Checker(const json& document, const platform::SceneLoader::Locations& locations)
        : document_(document), locations_(locations) {}

    // Grows with each report() and is not cleared between passes, so checkReach() adds to what
    // check() found.
    std::vector<LevelProblem> problems;

    // A missing component is reported and only the check that reads it is skipped; the zones and
    // the player are still looked at.
    void check(const GameObject& root) {
        const auto* data = root.getComponent<progress::LevelData>();
        const auto* process = root.getComponent<progress::LevelProcess>();
        if (!data) report(at(root), "expected a LevelData component on the level's root");
        if (!process) report(at(root), "expected a LevelProcess component on the level's root");
        if (data) checkPrices(root, *data);
        if (process) checkGroups(root, *process);
        checkZones(root);
        checkPlayer(root);
        if (const auto* spawner = root.getComponentInChildren<customers::SpawnCustomer>(true))
            checkSpawner(*spawner);
    }

  private:
    void report(std::string location, std::string message) {
        problems.push_back({std::move(location), std::move(message)});
    }

    // The place in the file of `o`, or of the nearest ancestor the file names.
    std::string at(const GameObject& o) const {
        // Starts at `o` itself, so its own entry wins over an ancestor's. The table is keyed by
        // object address, which ties it to the objects of this one load.
        for (const GameObject* p = &o; p; p = p->parent())
            if (auto it = locations_.find(p); it != locations_.end()) return it->second;
        return "";
    }

    // The place of a field of a component on `o`: in the file when the file sets it there,
    // else the object's own place.
    std::string fieldAt(const GameObject& o, const std::string& type,
                        const std::string& field) const {
        // With a base of "/objects/0" whose second component is a LevelData that sets coinNum, the
        // result is "/objects/0/components/1/coinNum".
        const std::string base = at(o);
        const json* j = nullptr;
        try {
            // at() throws when the pointer leads nowhere in the document, and the catch settles
            // for the object's place. An empty base is the pointer to the whole document.
            j = &document_.at(json::json_pointer(base.empty() ? "" : base));
        } catch (const json::exception&) {
            return base;
        }
        if (!j->is_object() || !j->contains("components") || !(*j)["components"].is_array())
            return base;
        const json& components = (*j)["components"];
        // The first component with both the type and the field decides. One of the right type that
        // leaves the field out is passed over, so a value the file does not set is placed at the
        // object.
        for (std::size_t i = 0; i < components.size(); ++i) {
            const json& c = components[i];
            if (c.is_object() && c.value("type", "") == type && c.contains(field))
                return base + "/components/" + std::to_string(i) + "/" + field;
        }
        return base;
    }

    void checkPrices(const GameObject& root, const progress::LevelData& d) {
        // The names are the keys fieldAt() searches for, letter for letter, so they have to keep
        // the spelling used in the file. The lists are held by pointer and not copied.
        const std::pair<const char*, const std::vector<int>*> lists[] = {
            {"tableNeedCoin", &d.tableNeedCoin},     {"bulidNeedCoin", &d.bulidNeedCoin},
            {"bulidNeedCoin_2", &d.bulidNeedCoin_2}, {"carNeedCoin", &d.carNeedCoin},
            {"workerNeedCoin", &d.workerNeedCoin},   {"waiterNeedCoin", &d.waiterNeedCoin},
            {"shoeNeedCoin", &d.shoeNeedCoin}};
        for (const auto& [name, list] : lists) {
            const std::string where = fieldAt(root, "LevelData", name);
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i] <= 0)
                    report(where + "/" + std::to_string(i),
                           "expected a price above 0, got " + std::to_string((*list)[i]) +
                               ": the zone would close as \"Max\" unsold");
        }
        if (d.nextLevelNeed <= 0)
            report(fieldAt(root, "LevelData", "nextLevelNeed"),
                   "expected a price above 0 for the next level, got " +
                       std::to_string(d.nextLevelNeed));
        if (d.coinNum < 0)
            report(fieldAt(root, "LevelData", "coinNum"),
                   "expected starting coins of 0 or more, got " + std::to_string(d.coinNum));
        if (d.tableNeedCoin.size() != static_cast<std::size_t>(kTableSlots))
            report(fieldAt(root, "LevelData", "tableNeedCoin"),
                   "expected " + std::to_string(kTableSlots) + " table prices, got " +
                       std::to_string(d.tableNeedCoin.size()));
        // An empty juicer list is reported by itself, which also guards the [0] below; an empty
        // table list has already failed the count above. The sum is made in long long because two
        // large int prices could overflow. Coins equal to the sum are enough: prices of 60 and 50
        // pass with 110 coins and are reported with 109.
        if (d.bulidNeedCoin.empty()) {
            report(fieldAt(root, "LevelData", "bulidNeedCoin"),
                   "expected a price for the first juicer");
        } else if (!d.tableNeedCoin.empty() &&
                   static_cast<long long>(d.coinNum) <
                       static_cast<long long>(d.bulidNeedCoin[0]) + d.tableNeedCoin[0]) {
            // Nothing is earned before the first juicer and the first table stand.
            report(fieldAt(root, "LevelData", "coinNum"),
                   "expected starting coins that buy the first juicer and the first table (" +
                       std::to_string(d.bulidNeedCoin[0] + 0LL + d.tableNeedCoin[0]) + "), got " +
                       std::to_string(d.coinNum));
        }
        // Shoes carry over from level to level: each list outlasts the shoes a player brings.
        if (d.shoeNeedCoin.size() < kShoePrices)
            report(fieldAt(root, "LevelData", "shoeNeedCoin"),
                   "expected at least " + std::to_string(kShoePrices) + " shoe prices, got " +
                       std::to_string(d.shoeNeedCoin.size()));
    }

    void checkGroups(const GameObject& root, const progress::LevelProcess& p) {
        // One object that LevelProcess refers to, with the field's name for the message and the
        // state the object must have in the file.
        struct Group {
            const char* field;
            const GameObject* object;
            bool activeAtStart;
        };
        const Group groups[] = {{"lockObj", p.lockObj.get(), false},
                                {"lockTable", p.lockTable.get(), false},
                                {"hideBuild", p.hideBuild.get(), true},
                                {"lockTree", p.lockTree.get(), false}};
        // A missing reference is placed at the field of LevelProcess, a wrong state at the group
        // object itself, since those are the two different spots to edit.
        for (const Group& g : groups) {
            if (!g.object)
                report(fieldAt(root, "LevelProcess", g.field),
                       std::string("expected LevelProcess.") + g.field + " to name an object");
            else if (g.object->activeSelf() != g.activeAtStart)
                report(at(*g.object), std::string("expected ") + g.field + " to be " +
                                          (g.activeAtStart ? "active" : "inactive") +
                                          " in the file: it shows the level with nothing bought");
        }
        for (const auto& [field, ref] :
             {std::pair{"startCoin", &p.startCoin}, std::pair{"putPos", &p.putPos}})
            if (!*ref)
                report(fieldAt(root, "LevelProcess", field),
                       std::string("expected LevelProcess.") + field + " to name an object");
        // Asked only when lockTable is set: its absence was reported above, and one cause should
        // not show up as two problems. The same holds for lockTree below.
        if (p.lockTable && !p.tableGuide())
            report(at(*p.lockTable),
                   "expected child 1 of lockTable, the first table's zone, "
                   "which the guide arrow points at");
        if (p.lockTree && !p.treeGuide())
            report(at(*p.lockTree),
                   "expected child 0 of the first object beside lockTree, with a "
                   "child 0 of its own: the tree the guide arrow points at");
        if (p.lockTables.empty())
            report(fieldAt(root, "LevelProcess", "lockTables"),
                   "expected the groups the first car opens");
        // An empty entry is placed by its index in the list, so the second one ends in
        // "/lockTables/1" when the file sets the field. An entry that is active is placed at the
        // object it names.
        for (std::size_t i = 0; i < p.lockTables.size(); ++i) {
            const GameObject* g = p.lockTables[i].get();
            if (!g)
                report(fieldAt(root, "LevelProcess", "lockTables") + "/" + std::to_string(i),
                       "expected an object");
            else if (g->activeSelf())
                report(at(*g), "expected the group the first car opens to be inactive in the file");
        }
    }

    // A zone paired with the collider that gives its area. `check` is set for each entry, while
    // `trigger` is null for a zone without a trigger collider, so it is tested before use.
    struct Zone {
        const zones::TriggerCheck* check;
        const platform::Collider* trigger;
    };

    // The first trigger among the object's own colliders, or null. Solid colliders are passed
    // over, and children are not searched.
    static const platform::Collider* triggerOf(const GameObject& o) {
        for (const platform::Collider* c : o.getComponents<platform::Collider>())
            if (c->isTrigger) return c;
        return nullptr;
    }

    // The path in the tree and the place in the file together, because an overlap is located at
    // one zone and has to name the other in its text.
    std::string zoneName(const Zone& z) const {
        return z.check->gameObject().path() + " (" + at(z.check->gameObject()) + ")";
    }

    // Two passes over the same list: first each zone by itself, then each pair. Rules for the
    // kinds of zone go by dynamic_cast, so a kind not named here still gets the trigger and
    // overlap checks.
    void checkZones(const GameObject& root) {
        std::vector<const zones::TriggerCheck*> checks;
        collectZones(root, checks);
        std::vector<Zone> all;
        for (const zones::TriggerCheck* c : checks) all.push_back({c, triggerOf(c->gameObject())});
        bool exit = false;
        std::vector<int> tablesSeen;
        for (const Zone& z : all) {
            const GameObject& o = z.check->gameObject();
            if (!z.trigger) report(at(o), "expected a trigger collider on the zone");
            if (dynamic_cast<const zones::CheckNextLevel*>(z.check)) exit = true;
            if (const auto* t = dynamic_cast<const zones::CheckTable*>(z.check)) {
                checkNumber(o, "CheckTable", "num", t->num, kTableSlots, "table");
                // Compared before its own number is added, so the first zone with a number passes
                // and a later one is reported. Two zones numbered 3 give one report, at the
                // second.
                for (int seen : tablesSeen)
                    if (seen == t->num)
                        report(fieldAt(o, "CheckTable", "num"),
                               "expected each table number once, got " + std::to_string(t->num) +
                                   " again");
                tablesSeen.push_back(t->num);
                checkSoldObject(o, "table");
            }
            if (const auto* b = dynamic_cast<const zones::CheckBuild*>(z.check)) {
                checkNumber(o, "CheckBuild", "buildNum", b->buildNum, kJuicerSlots, "juicer");
                checkSoldObject(o, "juicer");
            }
        }
        if (!exit)
            report(at(root),
                   "expected a next-level zone (CheckNextLevel): the level could never "
                   "be finished");

        // `j` starts after `i`, so a pair is tested once and no zone against itself: three zones
        // make the pairs 0-1, 0-2 and 1-2. The problem is placed at the later zone and names the
        // earlier one. Zones without a trigger have no shape to compare and were reported above.
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
                if (all[i].trigger && all[j].trigger &&
                    platform::overlaps(all[i].trigger->worldShape(), all[j].trigger->worldShape()))
                    report(at(all[j].check->gameObject()),
                           "expected zones apart: it overlaps " + zoneName(all[i]) +
                               ", so standing on one pays into both");
    }

    // `slots` is a count, so the highest number allowed is one less: with 5 table slots, 4 passes
    // and 5 is reported as outside 0 to 4.
    void checkNumber(const GameObject& o, const char* type, const char* field, int value, int slots,
                     const char* what) {
        if (value >= 0 && value < slots) return;
        report(fieldAt(o, type, field), std::string("expected a ") + what + " number from 0 to " +
                                            std::to_string(slots - 1) + ", got " +
                                            std::to_string(value));
    }

    // What a table or juicer zone sells is child 0 of the zone's parent.
    void checkSoldObject(const GameObject& zone, const char* what) {
        const GameObject* parent = zone.parent();
        // A zone that has a parent guarantees that the parent has a child 0, so the only question
        // left is whether that child is the zone itself, which would leave nothing else there to
        // sell.
        if (!parent || parent->child(0) == &zone)
            report(at(zone), std::string("expected the ") + what +
                                 " the zone sells as child 0 of the zone's parent");
    }

  public:
    // On the level in a scene: only live colliders stand in the way.
    void checkReach(const GameObject& root) {
        // Without a player there is no starting point. check() has already reported that, so
        // nothing is added here.
        const auto* player = root.getComponentInChildren<player::PlayerMove>(true);
        if (!player) return;
        std::vector<const zones::TriggerCheck*> checks;
        collectZones(root, checks);
        // Collected afresh and not kept from checkZones(), so the colliders are read as they stand
        // now that the level is in a scene.
        std::vector<Zone> all;
        for (const zones::TriggerCheck* c : checks) all.push_back({c, triggerOf(c->gameObject())});
        // Read after the level has entered the scene, so a position changed by its start-up is the
        // one the walk begins from.
        const glm::vec3 start = player->transform().position();
        autoplay::NavGrid grid;
        grid.build(root, {start, start});
        // The search runs on the ground plane, from the start's x and z to the trigger's shape,
        // and an empty result means there is no way. Zones without a trigger are left out, as
        // checkZones() has reported them.
        for (const Zone& z : all)
            if (z.trigger && !grid.path({start.x, start.z}, z.trigger->worldShape(), {}))
                report(at(z.check->gameObject()),
                       "expected the zone to be reachable on foot from the player's start");
    }

  private:
    // The fixed child positions matter here: child 0 must be the body and child 1 the camera rig.
    // Swapping the two in the file breaks both rules.
    void checkPlayer(const GameObject& root) {
        const auto* player = root.getComponentInChildren<player::PlayerMove>(true);
        if (!player) {
            report(at(root), "expected the player (a PlayerMove) in the level");
            return;
        }
        const GameObject& o = player->gameObject();
        const GameObject* body = o.child(0);
        // The order of the tests matters: `body` is null when the player has no child, and the
        // later calls go through it.
        if (!body || !body->getComponent<platform::Animator>() || !body->find("Hand"))
            report(at(o), "expected child 0 of the player: its body, with an Animator and a Hand");
        if (!o.child(1) || !o.child(1)->getComponentInChildren<platform::Camera>(true))
            report(at(o), "expected child 1 of the player: its camera rig");
        if (player->shoes.size() != 2)
            report(fieldAt(o, "PlayerMove", "shoes"), "expected the player's 2 shoes");
        if (!player->cTarTrans)
            report(fieldAt(o, "PlayerMove", "cTarTrans"), "expected the camera's target");
    }

    // The spawner finds the queues as its children 1 to 5, each seat as child 0 of a queue.
    void checkSpawner(const customers::SpawnCustomer& s) {
        const GameObject& o = s.gameObject();
        // Child numbers run one ahead of table numbers: child 1 is the queue of table 0 and child
        // 5 that of table 4. Child 0 of the spawner is not looked at.
        for (std::size_t k = 1; k <= static_cast<std::size_t>(kTableSlots); ++k) {
            const GameObject* queue = o.child(k);
            if (!queue || !queue->child(0))
                report(at(o), "expected child " + std::to_string(k) +
                                  " of the customer spawner: the queue of table " +
                                  std::to_string(k - 1) + ", with its seat as child 0");
        }
    }

    const json& document_;
    const platform::SceneLoader::Locations& locations_;
};

}  // namespace

// The caller keeps the tree, and the places in the result are plain strings, so the list stays
// valid after document and tree are gone.
std::vector<LevelProblem> checkLevelTemplate(const json& document, const GameObject& root,
                                             const platform::SceneLoader::Locations& locations) {
    // Leaving early keeps other templates free of reports, so the message about a missing
    // LevelData can come only by way of checkLevel.
    if (!root.getComponent<progress::LevelData>()) return {};
    Checker checker(document, locations);
    checker.check(root);
    return checker.problems;
}

// Problems go to the log one line each, in the order found, and nothing is returned that could
// stop the load.
void logLevelProblems(platform::Log& log, const std::string& file, const json& document,
                      const GameObject& root, const platform::SceneLoader::Locations& locations) {
    for (const LevelProblem& p : checkLevelTemplate(document, root, locations))
        log.error(describe(p, file));
}

// A platform::LoadError from reading, loading or start-up becomes the one problem returned;
// exceptions of other types pass on to the caller.
std::vector<LevelProblem> checkLevel(const std::filesystem::path& file,
                                     const std::filesystem::path& resourcesDir) {
    // The component types have to be known before the loader meets their names in the file.
    registerAllComponents();
    platform::RuntimeOptions options;
    options.resourcesDir = resourcesDir;
    options.echoLog = false;
    platform::Runtime runtime(options);
    const std::string label = file.string();
    try {
        const json document = platform::SceneLoader::readJson(file, label);
        // Templates the level refers to come from the runtime's resources by reference, so the
        // runtime is declared first and outlives the loader.
        platform::SceneLoader loader(label, [&](const std::string& name) -> const GameObject& {
            return runtime.resources.loadTemplate(name);
        });
        platform::SceneLoader::Locations locations;
        auto roots = loader.load(document, locations);
        // No root or several end the check at once, since the rules are all written for a single
        // root.
        if (roots.size() != 1) return {{"/objects", "expected the level's one root object"}};
        Checker checker(document, locations);
        // The file as it is first, before the level's own start-up changes anything.
        checker.check(*roots[0]);
        // Adoption hands the tree to the scene, so roots[0] must not be used afterwards; the
        // reference it returns takes its place.
        checker.checkReach(runtime.scene.adopt(std::move(roots[0])));
        return checker.problems;
    } catch (const platform::LoadError& e) {
        // The error's text begins with the file and the place, which the problem keeps apart.
        std::string message = e.what();
        // For file "a.json" and location "/objects/0" the prefix is "a.json: at /objects/0: ", and
        // an empty location is written as "/".
        const std::string prefix =
            e.file() + ": at " + (e.location().empty() ? "/" : e.location()) + ": ";
        // Cuts the prefix only when the text really begins with it; other wording is kept whole.
        if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
        return {{e.location(), message}};
    }
}

// With file "a.json" and location "/objects/0" the line reads "a.json: /objects/0: " followed by
// the message.
std::string describe(const LevelProblem& p, const std::string& file) {
    return file + ":" + (p.location.empty() ? "" : " " + p.location) + ": " + p.message;
}

}  // namespace app
