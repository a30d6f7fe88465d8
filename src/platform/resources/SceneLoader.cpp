/*
 * Turns parsed scene JSON into detached trees of GameObjects and refuses the file at the first
 * value that does not fit. One FileContext carries a load: buildObject recurses through the
 * objects, applyProperties and applyComponent fill them, and references are set aside by deferRef.
 * Once every top-level object stands, load calls checkFinite and then resolve, so a reference may
 * name an object that comes later in the file. The code after each check relies on fail leaving by
 * an exception.
 */
#include "platform/resources/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/registry/ComponentRegistry.h"
#include "platform/registry/FieldCodec.h"
#include "platform/scene/Clone.h"
#include "platform/services/Files.h"

namespace platform {
namespace {

using nlohmann::json;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A reference waiting for resolve. The slot is a raw address, so the memory it points to must stay
// in place until the id is written, or be withdrawn through forgetRefs.
struct PendingRef {
    ObjectId* slot;
    json target;
    std::string location;
    LoadContext::Picker pick;
};

class FileContext final : public LoadContext {
  public:
    FileContext(const std::string& label, const SceneLoader::TemplateSource& templates,
                SceneLoader::Locations& locations)
        : label_(label), templates_(templates), locations_(locations) {}

    const std::string& file() const override { return label_; }

    void deferRef(ObjectId* slot, const json& target, std::string location, Picker pick) override {
        pending_.push_back(PendingRef{slot, target, std::move(location), std::move(pick)});
    }

    // Withdraws references whose slot lies from begin up to but not including end, so resolve does
    // not write there later. std::less orders pointers into unrelated blocks too, which the
    // built-in < does not promise.
    void forgetRefs(const void* begin, const void* end) override {
        const auto* b = static_cast<const char*>(begin);
        const auto* e = static_cast<const char*>(end);
        std::erase_if(pending_, [&](const PendingRef& r) {
            const auto* p = reinterpret_cast<const char*>(r.slot);
            return !std::less<>()(p, b) && std::less<>()(p, e);
        });
    }

    // A template that fails to load is reported at the place in this file that names it, with the
    // template's own message kept in parentheses. Other exceptions pass through untouched.
    const GameObject& templateRoot(const std::string& name, const std::string& at) {
        try {
            return templates_(name);
        } catch (const LoadError& e) {
            fail(at, std::string("expected a loadable template (") + e.what() + ")");
        }
    }

    // `depth` is the object's level of nesting, 1 for a top-level object.
    std::unique_ptr<GameObject> buildObject(const json& j, const std::string& at, int depth) {
        // Checked before going deeper: the building recurses once per level.
        if (depth > SceneLoader::kMaxDepth) fail(at, tooDeep());
        if (!j.is_object()) fail(at, "expected an object");
        std::unique_ptr<GameObject> obj;
        if (j.contains("template")) {
            const json& name = j["template"];
            if (!name.is_string()) fail(at + "/template", "expected a template name");
            const GameObject& root = templateRoot(name.get<std::string>(), at + "/template");
            // The template's root takes the level of the object itself, hence depth - 1. At depth
            // 60 a template of 5 levels gives 59 + 5 = 64 and passes; one of 6 levels gives 65 and
            // fails.
            if (depth - 1 + levelsIn(root) > SceneLoader::kMaxDepth)
                fail(at + "/template", tooDeep());
            obj = cloneDetached(root);
        } else {
            obj = std::make_unique<GameObject>("GameObject");
        }
        // The object's own keys go first, children included, so an override path can also reach a
        // child that this instance has just added.
        applyProperties(*obj, j, at, /*instance=*/j.contains("template"), depth);
        if (j.contains("overrides")) {
            const json& ov = j["overrides"];
            const std::string ovAt = at + "/overrides";
            if (!j.contains("template"))
                fail(ovAt, "expected overrides only on a template instance");
            if (!ov.is_object()) fail(ovAt, "expected an object of paths");
            // The keys come in sorted order, not file order, because json keeps its objects in a
            // std::map. An empty path or "." names the instance itself.
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                const std::string keyAt = ovAt + "/" + pointerToken(it.key());
                GameObject* target = obj->find(it.key());
                if (!target) fail(keyAt, "expected a path of an object inside the template");
                if (!it.value().is_object()) fail(keyAt, "expected an object");
                applyProperties(*target, it.value(), keyAt, true, depth, /*allowChildren=*/false);
                locations_[target] = keyAt;
            }
        }
        // Set last, so the instance keeps its own place even when an override with an empty path
        // has just recorded another for it.
        locations_[obj.get()] = at;
        return obj;
    }

    // Finite numbers can still multiply past float down the tree (a root scaled 1e38): such an
    // object fails at its place in the file like any number out of range. Objects a template
    // brought in have the place of the nearest one the file names.
    void checkFinite(const GameObject& o, std::string at) {
        if (auto it = locations_.find(&o); it != locations_.end()) at = it->second;
        const Transform& t = o.transform();
        if (!finite(t.lossyScale()))
            fail(at + "/scale", "expected a scale that stays finite under its parents' scales");
        if (!finite(t.position()))
            fail(at + "/position",
                 "expected a position that stays finite under its parents' scales");
        for (const auto& child : o.children()) checkFinite(*child, at);
    }

    // Stops at the first reference that cannot be met, in the order they were deferred. A target
    // is a path string or an object with a "template" key; the caller of deferRef has to see to
    // that, as only the type of the name is checked here.
    void resolve(const std::vector<std::unique_ptr<GameObject>>& roots) {
        for (const PendingRef& r : pending_) {
            GameObject* target = nullptr;
            if (r.target.is_string()) {
                const std::string path = r.target.get<std::string>();
                target = findPath(roots, path);
                if (!target)
                    fail(r.location,
                         "expected a path of an object in this file, got '" + path + "'");
            } else {
                const json& name = r.target["template"];
                if (!name.is_string()) fail(r.location + "/template", "expected a template name");
                // The id comes from the shared template root itself, not from a copy. The cast is
                // needed because target, which the path case uses too, is non-const.
                target = const_cast<GameObject*>(
                    &templateRoot(name.get<std::string>(), r.location + "/template"));
            }
            std::string why;
            // A zero id means the object found does not serve, and the text in why becomes the
            // error.
            const ObjectId id = r.pick(*target, why);
            if (!id) fail(r.location, why);
            *r.slot = id;
        }
    }

  private:
    static std::string tooDeep() {
        return "expected objects nested at most " + std::to_string(SceneLoader::kMaxDepth) +
               " levels deep, templates included";
    }

    // Levels of the tree under `o`, `o` included; a loaded template has at most kMaxDepth.
    static int levelsIn(const GameObject& o) {
        int below = 0;
        for (const auto& child : o.children()) below = std::max(below, levelsIn(*child));
        return below + 1;
    }

    // Top-level objects may share a name, so each match is tried until the rest of the path is
    // found: if only the second of two roots "A" has a child "B", "A/B" gives that child. Without
    // a slash the first match wins.
    static GameObject* findPath(const std::vector<std::unique_ptr<GameObject>>& roots,
                                const std::string& path) {
        const std::size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (const auto& r : roots) {
            if (r->name() != rootName) continue;
            if (slash == std::string::npos) return r.get();
            if (GameObject* o = r->find(std::string_view(path).substr(slash + 1))) return o;
        }
        return nullptr;
    }

    glm::vec3 vec3(const json& j, const std::string& at) {
        if (!j.is_array() || j.size() != 3) fail(at, "expected an array of 3 numbers");
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) v[i] = loadFloat(j[i], *this, at + "/" + std::to_string(i));
        return v;
    }

    // A missing key leaves what the object already has: the defaults for a new object, the
    // template's values for an instance. All key names are checked before any value is applied, so
    // a misspelt one is an error.
    void applyProperties(GameObject& obj, const json& j, const std::string& at, bool instance,
                         int depth, bool allowChildren = true) {
        static const char* known[] = {"name",  "tag",        "active",   "position", "rotation",
                                      "scale", "components", "children", "template", "overrides"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            // The keys template and overrides are handled by buildObject and are listed only so
            // that they pass. With allowChildren off these two are refused, while children still
            // goes through.
            if (!allowChildren && (it.key() == "template" || it.key() == "overrides")) ok = false;
            if (!ok) fail(at + "/" + pointerToken(it.key()), "expected no key '" + it.key() + "'");
        }
        if (j.contains("name")) {
            if (!j["name"].is_string()) fail(at + "/name", "expected a string");
            obj.setName(j["name"].get<std::string>());
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) fail(at + "/tag", "expected a string");
            obj.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail(at + "/active", "expected true or false");
            obj.setActive(j["active"].get<bool>());
        }
        Transform& t = obj.transform();
        if (j.contains("position")) t.setLocalPosition(vec3(j["position"], at + "/position"));
        if (j.contains("rotation")) t.setLocalEulerAngles(vec3(j["rotation"], at + "/rotation"));
        if (j.contains("scale")) {
            const json& s = j["scale"];
            if (s.is_number())
                t.setLocalScale(glm::vec3(loadFloat(s, *this, at + "/scale")));
            else
                t.setLocalScale(vec3(s, at + "/scale"));
        }
        if (j.contains("components")) {
            const json& cs = j["components"];
            if (!cs.is_array()) fail(at + "/components", "expected an array");
            for (std::size_t i = 0; i < cs.size(); ++i)
                applyComponent(obj, cs[i], at + "/components/" + std::to_string(i), instance);
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) fail(at + "/children", "expected an array");
            for (std::size_t i = 0; i < ch.size(); ++i)
                obj.addChild(buildObject(ch[i], at + "/children/" + std::to_string(i), depth + 1));
        }
    }

    void applyComponent(GameObject& obj, const json& j, const std::string& at, bool instance) {
        if (!j.is_object()) fail(at, "expected a component object");
        if (!j.contains("type") || !j["type"].is_string())
            fail(at + "/type", "expected the component's type name");
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::instance().findByName(typeName);
        if (!type) fail(at + "/type", "expected a known component type, got '" + typeName + "'");
        Component* target = nullptr;
        // On an instance an entry changes the component of that type already there, the last one
        // if there are several, as the loop does not stop at a match. On a new object each entry
        // adds a component, so two entries of one type make two.
        if (instance)
            for (const auto& c : obj.components())
                if (c->type() == type) target = c.get();
        if (!target) target = &obj.addComponent(type->create(), type);
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The keys type and enabled are taken before the field table is asked, so a component
            // field with either name could not be set from a file.
            if (it.key() == "type") continue;
            const std::string fieldAt = at + "/" + pointerToken(it.key());
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) fail(fieldAt, "expected true or false");
                target->setEnabled(it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = type->field(it.key());
            if (!f) fail(fieldAt, "expected a field of " + typeName + ", got '" + it.key() + "'");
            f->load(*target, it.value(), *this, fieldAt);
        }
    }

    const std::string& label_;
    const SceneLoader::TemplateSource& templates_;
    std::vector<PendingRef> pending_;
    SceneLoader::Locations& locations_;
};

}  // namespace

SceneLoader::SceneLoader(std::string fileLabel, TemplateSource templates)
    : label_(std::move(fileLabel)), templates_(std::move(templates)) {}

std::vector<std::unique_ptr<GameObject>> SceneLoader::load(const json& document) {
    Locations locations;
    return load(document, locations);
}

// Entries are added to the caller's map without clearing it. Its keys are bare addresses that mean
// something only while the returned trees live; after a throw the objects built so far are gone.
std::vector<std::unique_ptr<GameObject>> SceneLoader::load(const json& document,
                                                           Locations& locations) {
    FileContext ctx(label_, templates_, locations);
    if (!document.is_object()) ctx.fail("", "expected an object with \"objects\"");
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects")
            ctx.fail("/" + pointerToken(it.key()), "expected only the key \"objects\"");
    if (!document.contains("objects") || !document["objects"].is_array())
        ctx.fail("/objects", "expected an array of objects");
    std::vector<std::unique_ptr<GameObject>> roots;
    const json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        roots.push_back(ctx.buildObject(objects[i], "/objects/" + std::to_string(i), 1));
    // Scales multiply from the root down, and a child is built before it has its parent, so this
    // needs the finished trees.
    for (const auto& root : roots) ctx.checkFinite(*root, "");
    ctx.resolve(roots);
    return roots;
}

json SceneLoader::readJson(const std::filesystem::path& path, const std::string& label) {
    std::string why;
    const std::optional<std::string> text = readRegularFile(path, why);
    if (!text)
        throw LoadError(label, "",
                        "expected a readable file at " + path.string() + " (" + why + ")");
    return parseJson(*text, label);
}

json SceneLoader::parseJson(const std::string& text, const std::string& label) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // parse_error is itself a json::exception, so its handler has to come first. Its byte
        // offset serves as the location.
        throw LoadError(label, "byte " + std::to_string(e.byte),
                        std::string("expected valid JSON (") + e.what() + ")");
    } catch (const json::exception& e) {
        // A number beyond any double (1e999) is refused by the parser with out_of_range.
        throw LoadError(label, "", std::string("expected valid JSON (") + e.what() + ")");
    }
}

}  // namespace platform
