/*
 * Turns resource names into object trees read from JSON files under root_. Both public loaders go
 * through parse, which checks the name, guards against cycles and runs a SceneLoader. That loader
 * calls back into loadTemplate for nested templates, so parse can recurse. Templates are cached by
 * name, while loadObjects builds new objects on each call.
 */
#include "platform/resources/Resources.h"

#include <algorithm>

#include "platform/registry/LoadContext.h"
#include "platform/resources/SceneLoader.h"

namespace platform {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

Resources::~Resources() = default;

bool Resources::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    const std::filesystem::path p(name);
    if (p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path parts, so "a/../b" is refused but "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::filesystem::path Resources::pathOf(const std::string& name) const {
    return root_ / (name + ".json");
}

Resources::Parsed Resources::parse(const std::string& name) {
    const std::string label = name + ".json";
    if (!isSafeName(name))
        throw LoadError(label, "", "expected a resource name inside the resources folder");
    // loading_ is the stack of names being parsed. If A includes B and B includes A, it holds A, B
    // when A comes up again, and the load fails instead of recursing forever.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end())
        throw LoadError(label, "", "expected a template that does not include itself");
    loading_.push_back(name);
    // Pops on exceptions too; otherwise a failed load would make later attempts look like a cycle.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};
    Parsed parsed;
    parsed.document = SceneLoader::readJson(pathOf(name), label);
    SceneLoader loader(
        label, [this](const std::string& t) -> const GameObject& { return loadTemplate(t); });
    parsed.roots = loader.load(parsed.document, parsed.locations);
    return parsed;
}

const GameObject& Resources::loadTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
    Parsed parsed = parse(name);
    if (parsed.roots.size() != 1)
        throw LoadError(name + ".json", "/objects", "expected exactly one top-level object");
    GameObject& root = *parsed.roots.front();
    // Runs before the template is cached, so if the inspector throws, nothing is kept and the next
    // call parses again.
    if (inspector_) inspector_(name + ".json", parsed.document, root, parsed.locations);
    templates_[name] = std::move(parsed.roots.front());
    return root;
}

std::vector<std::unique_ptr<GameObject>> Resources::loadObjects(const std::string& name) {
    return std::move(parse(name).roots);
}

}  // namespace platform
