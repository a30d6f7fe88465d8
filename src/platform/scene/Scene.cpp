/*
 * Drives components through awake, onEnable, start, the frame hooks, onDisable and onDestroy, and
 * keeps them in one linear order that matches a pre-order walk of the tree. A new root is first
 * placed in that order and then activated; enabling a component lists it for the frame passes and
 * queues its first start. While a pass walks the list, changes to the order are put aside and
 * endWalk applies them. Deferred destroys wait as ids until processDestroys. Hooks can destroy or
 * switch off objects midway, so batches of work hold ids and look them up again before use.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Clone.h"
#include "platform/services/Time.h"

namespace platform {
namespace {

// The cast is unchecked, so the id must have been taken from a component. A stale id gives null.
Component* liveComponent(ObjectId id) {
    return static_cast<Component*>(ObjectTable::find(id));
}
GameObject* liveObject(ObjectId id) {
    return static_cast<GameObject*>(ObjectTable::find(id));
}

// The components, in pre-order, of the objects under `root` that are active in the hierarchy.
void collectActive(GameObject& root, std::vector<ObjectId>& components) {
    // Looks at the own flag of each object on the way down but not at the ancestors of the first
    // root, so the caller must know that those are active.
    if (!root.activeSelf()) return;
    for (const auto& c : root.components()) components.push_back(c->id());
    for (const auto& ch : root.children()) collectActive(*ch, components);
}

void collectAll(const GameObject& root, std::vector<ObjectId>& components) {
    for (const auto& c : root.components()) components.push_back(c->id());
    for (const auto& ch : root.children()) collectAll(*ch, components);
}

// Walks by index and reads the count again at each step, so `fn` may append children without
// breaking the loop; those are visited too.
void visitTree(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) visitTree(*o.child(i), fn);
}

}  // namespace

Scene::Scene() = default;

// Going through clear runs onDisable and onDestroy while the scene's queues and order still exist.
Scene::~Scene() {
    clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    return adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    return adopt(cloneDetached(original), parent);
}

GameObject& Scene::instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
    auto tree = cloneDetached(original);
    // The pose is set before the copy joins the scene, so its awake already sees it.
    tree->transform().setLocalPosition(parent ? parent->transform().inverseTransformPoint(position)
                                              : position);
    // World rotation is parent times local, so local is inverse(parent) times world: under a
    // parent turned 90 degrees about Y, a wanted 120 degrees about Y is stored as 30.
    tree->transform().setLocalRotation(
        parent ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
    return adopt(std::move(tree), parent);
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (parent) return parent->addChild(std::move(tree));
    GameObject& ref = *tree;
    // The steps depend on each other: the place in the order is found by looking the object up in
    // roots_, and enabling can list a component's hooks only once it has that place. Activation
    // comes last, with `false` because a detached tree counts as inactive until now.
    roots_.push_back(std::move(tree));
    ref.setSceneRecursive(this);
    subtreePlaced(ref);
    activationChanged(ref, false);
    return ref;
}

void Scene::destroy(GameObject& object, double delaySeconds) {
    // The due time counts from the clock last set: at 5 with a delay of 2 it is 7. Until then the
    // object is not marked as pending and keeps ticking. A zero or negative delay takes the path
    // below.
    if (delaySeconds > 0) {
        delayedDestroys_.push_back(Delayed{now_ + delaySeconds, object.id()});
        return;
    }
    // The flag keeps the object from being queued twice, and also stops listHooks from listing its
    // components again.
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    // Its own components get no more ticks (its children's still do until it goes).
    for (const auto& c : object.components_) unlistHooks(*c);
    pendingDestroys_.push_back(object.id());
}

void Scene::destroy(Component& component) {
    // Queueing a component twice does no harm: by the second entry its id is stale and is skipped.
    pendingComponentDestroys_.push_back(component.id());
}

void Scene::destroyImmediate(GameObject& object) {
    destroyNow(object);
}

void Scene::keepAcrossLoads(GameObject& object) {
    // The flag goes on the root because unloadExceptKept looks at roots alone, so keeping a child
    // keeps its whole tree.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    root->keepAcrossLoads_ = true;
}

void Scene::unloadExceptKept() {
    // Collected first, since destroyNow takes entries out of roots_ and a hook may destroy another
    // doomed root before its turn.
    std::vector<ObjectId> doomed;
    for (const auto& r : roots_)
        if (!r->keepAcrossLoads_) doomed.push_back(r->id());
    for (ObjectId id : doomed)
        if (GameObject* o = liveObject(id)) destroyNow(*o);
}

void Scene::clear() {
    while (!roots_.empty()) destroyNow(*roots_.back());
    // Emptied after the roots are gone, because hooks run on the way may have queued more.
    pendingStarts_.clear();
    pendingDestroys_.clear();
    pendingComponentDestroys_.clear();
    delayedDestroys_.clear();
}

// "A/B/C" looks for a root named "A" and asks it for "B/C". Roots may share a name: when one lacks
// the rest of the path, the next is tried.
GameObject* Scene::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::visit(const std::function<void(GameObject&)>& fn) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) visitTree(*roots_[i], fn);
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    visit([&](GameObject&) { ++n; });
    return n;
}

// `wasActive` is the state in the hierarchy before the change. If an inactive ancestor hides the
// change, both states are equal and no hook runs.
void Scene::activationChanged(GameObject& object, bool wasActive) {
    const bool now = object.activeInHierarchy();
    if (now == wasActive) return;
    std::vector<ObjectId> ids;
    if (now) {
        collectActive(object, ids);
        for (ObjectId id : ids) {
            Component* c = liveComponent(id);
            // An earlier hook in this loop may have destroyed this component or switched its
            // object off.
            if (!c || !c->owner_->activeInHierarchy()) continue;
            if (!c->awoken_) wake(*c);
            c = liveComponent(id);  // awake may have destroyed it
            if (c && c->enabled_ && c->owner_->activeInHierarchy()) enable(*c);
        }
    } else {
        // collectActive would stop at the object just switched off, so the whole subtree is taken;
        // disable passes over components that were not live.
        collectAll(object, ids);
        for (ObjectId id : ids)
            if (Component* c = liveComponent(id)) disable(*c);
    }
}

void Scene::enabledChanged(Component& c) {
    // Under an inactive object the new flag is merely kept; activationChanged reads it when the
    // object becomes active.
    if (!c.owner_->activeInHierarchy()) return;
    const ObjectId id = c.id();
    if (c.enabled_) {
        if (!c.awoken_) wake(c);
        if (Component* still = liveComponent(id); still && still->enabled_) enable(*still);
    } else {
        disable(c);
    }
}

void Scene::componentAdded(Component& c) {
    noteChange(*c.owner_, GameObject::kRebuilt);
    // During a pass the component still wakes and enables below, but has no node yet, so enable
    // cannot list its hooks. linkComponent does that once the pass has ended.
    if (walking_)
        waitingLinks_.push_back(c.id());
    else
        linkComponent(c);
    if (!c.owner_->activeInHierarchy()) return;
    const ObjectId id = c.id();
    wake(c);
    if (Component* still = liveComponent(id); still && still->enabled_) enable(*still);
}

void Scene::wake(Component& c) {
    // Set before the call, so that an awake which toggles its own object or component does not run
    // a second time.
    c.awoken_ = true;
    c.awake();
}

void Scene::enable(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    listHooks(c);
    // Switching off and on again before the start can queue the id twice; runPendingStarts skips
    // the second through started_.
    if (!c.started_) pendingStarts_.push_back(c.id());
    c.onEnable();
}

void Scene::disable(Component& c) {
    if (!c.live_) return;
    // Cleared before the hook, so a nested disable returns at once and onDisable runs once for
    // each onEnable.
    c.live_ = false;
    unlistHooks(c);
    c.onDisable();
}

// The object must be in its parent's children or in roots_, as the search result is used
// unchecked. Its own collider count stays, while the former ancestors lose it: a subtree with 3
// colliders takes 3 off each. That has to happen before parent_ is cleared.
std::unique_ptr<GameObject> Scene::extract(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>& owner =
        object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(owner.begin(), owner.end(), [&](const auto& o) { return o.get() == &object; });
    std::unique_ptr<GameObject> out = std::move(*it);
    owner.erase(it);
    if (object.parent_) object.parent_->countColliders(-static_cast<int>(object.colliders_));
    object.parent_ = nullptr;
    return out;
}

void Scene::subtreePlaced(GameObject& object) {
    noteChange(object, GameObject::kRebuilt);
    if (walking_)
        waitingRelinks_.push_back(object.id());
    else
        relink(object);
}

void Scene::noteChange(GameObject& object, std::uint8_t change) {
    // Non-zero flags mean the id is already in the list, so further changes just add their bit
    // until takeChanges resets them.
    if (object.changes_ == 0) {
        // Ids of objects destroyed before anyone took their changes are dropped now and then,
        // so a scene whose changes nobody takes (a paused game) does not grow this for ever.
        if (changes_.size() >= changesCompactAt_) {
            std::erase_if(changes_, [&](ObjectId id) {
                const GameObject* o = liveObject(id);
                return !o || o->scene_ != this;
            });
            // Doubling the surviving size keeps the sweeps rare: 900 ids left put the next one at
            // 1800 entries, 300 left put it at 1024.
            changesCompactAt_ = std::max<std::size_t>(1024, 2 * changes_.size());
        }
        changes_.push_back(object.id());
    }
    object.changes_ |= change;
}

// A component's place: after the components before it on its object, else after everything
// that comes before its object.
void Scene::linkComponent(Component& c) {
    TreeOrder::Node at = TreeOrder::kNone;
    const auto& list = c.owner_->components_;
    auto self =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // Passes over earlier components that have no node yet. With A linked and B still waiting, C
    // goes after A; B, linked later, also goes after A and so lands before C.
    for (auto it = self; it != list.begin() && !at;) at = (*--it)->orderNode_;
    if (!at) at = lastLinkedBefore(*c.owner_);
    c.orderNode_ = order_.insertAfter(at, &c);
    listHooks(c);
}

void Scene::unlink(Component& c) {
    if (!c.orderNode_) return;
    // Must come before the node goes, because the hook list finds its entry by the node's label.
    unlistHooks(c);
    if (walking_) {
        // The node itself stays until endWalk, without its pointer to a component that may be
        // freed before then.
        order_.clearComponent(c.orderNode_);
        waitingRemovals_.push_back(c.orderNode_);
    } else {
        order_.remove(c.orderNode_);
    }
    c.orderNode_ = 0;
}

void Scene::unlinkSubtree(GameObject& object) {
    for (const auto& c : object.components_) unlink(*c);
    for (const auto& ch : object.children_) unlinkSubtree(*ch);
}

// Takes the subtree's components out of the order and puts them back, in tree order, right
// after the last linked component before the object. The linked components around it are in
// the right order among themselves, so that is the subtree's place.
void Scene::relink(GameObject& object) {
    unlinkSubtree(object);
    TreeOrder::Node at = lastLinkedBefore(object);
    struct Link {
        Scene& scene;
        TreeOrder::Node& at;
        void operator()(GameObject& o) const {
            for (const auto& c : o.components_) {
                // `at` moves on to the node just inserted, so the next component follows it. After
                // P, an object with X and Y and a child with Z gives P, X, Y, Z.
                at = c->orderNode_ = scene.order_.insertAfter(at, c.get());
                scene.listHooks(*c);
            }
            for (const auto& ch : o.children_) (*this)(*ch);
        }
    };
    Link{*this, at}(object);
}

TreeOrder::Node Scene::lastLinkedIn(const GameObject& object) const {
    // In pre-order the children come after the object's own components, so the last linked one is
    // sought from the last child backwards, and among its own components at the end.
    for (auto it = object.children_.rbegin(); it != object.children_.rend(); ++it)
        if (TreeOrder::Node n = lastLinkedIn(**it)) return n;
    for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it)
        if ((*it)->orderNode_) return (*it)->orderNode_;
    return TreeOrder::kNone;
}

// Tries the earlier siblings from nearest to farthest, then the parent's own components, then
// whatever precedes the parent. The object must already be in its sibling list. kNone means that
// nothing linked comes before it.
TreeOrder::Node Scene::lastLinkedBefore(const GameObject& object) const {
    const GameObject* parent = object.parent_;
    const auto& siblings = parent ? parent->children_ : roots_;
    auto it = std::find_if(siblings.rbegin(), siblings.rend(),
                           [&](const auto& o) { return o.get() == &object; });
    for (++it; it != siblings.rend(); ++it)
        if (TreeOrder::Node n = lastLinkedIn(**it)) return n;
    if (!parent) return TreeOrder::kNone;
    for (auto c = parent->components_.rbegin(); c != parent->components_.rend(); ++c)
        if ((*c)->orderNode_) return (*c)->orderNode_;
    return lastLinkedBefore(*parent);
}

// The order catches up with what changed during the pass. Every object that took a new place
// is first taken out, so what stays linked is in the right order among itself; then each goes
// back in after its predecessor, in any order (one placed later lands before or after the
// earlier ones just as the tree says).
void Scene::endWalk() {
    // Cleared first: otherwise unlink would queue nodes for later again instead of removing them.
    walking_ = false;
    for (TreeOrder::Node n : waitingRemovals_) order_.remove(n);
    waitingRemovals_.clear();
    auto placed = [&](ObjectId id) {
        GameObject* o = liveObject(id);
        return o && o->scene_ == this ? o : nullptr;
    };
    for (ObjectId id : waitingRelinks_)
        if (GameObject* o = placed(id)) unlinkSubtree(*o);
    // An object moved twice in the pass appears twice here; relink takes its subtree out before
    // putting it back, so the repeat changes nothing.
    for (ObjectId id : waitingRelinks_)
        if (GameObject* o = placed(id)) relink(*o);
    // A component added during the pass, unless its object's subtree went back in whole.
    for (ObjectId id : waitingLinks_)
        if (Component* c = liveComponent(id); c && !c->orderNode_ && c->owner_->scene_ == this)
            linkComponent(*c);
    waitingRelinks_.clear();
    waitingLinks_.clear();
}

void Scene::listHooks(Component& c) {
    // Enabling and linking can happen in either order, and both call this; the one that completes
    // the conditions makes the entry.
    if (c.hooks_ && c.live_ && c.orderNode_ && !c.owner_->pendingDestroy_)
        hooked_.insert(order_, &c);
}

void Scene::unlistHooks(Component& c) {
    // Does not test live_, since disable has already cleared it by the time it calls this.
    if (c.hooks_ && c.orderNode_) hooked_.erase(order_, &c);
}

template <class Fn>
void Scene::runPass(Component::Hook hook, Fn fn) {
    runPendingStarts();
    walking_ = true;
    hooked_.walk([&](Component& c) {
        // One list serves the three passes, hence the check of the hook. started_ holds back a
        // component first enabled during this pass: its start waits for the next runPendingStarts,
        // and no frame hook runs ahead of it.
        if (c.started_ && c.overrides(hook)) fn(c);
    });
    endWalk();
    validateIfOn();
}

void Scene::runPendingStarts() {
    // A start may enable further components; they land in the emptied queue and the loop takes
    // them in another round, before the pass begins.
    while (!pendingStarts_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingStarts_);
        for (ObjectId id : batch) {
            Component* c = liveComponent(id);
            // One that is switched off at this point loses its entry, but enable queues it again
            // because started_ is still false.
            if (!c || !c->live_ || c->started_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void Scene::fixedUpdatePass() {
    runPass(Component::Hook::FixedUpdate, [](Component& c) { c.fixedUpdate(); });
}

void Scene::updatePass() {
    runPass(Component::Hook::Update, [](Component& c) { c.update(); });
}

void Scene::lateUpdatePass() {
    runPass(Component::Hook::LateUpdate, [](Component& c) { c.lateUpdate(); });
}

void Scene::processDelayedDestroys(double now) {
    now_ = now;
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= now + kDueSlack) {
            // This destroy has no delay, so it marks and queues the object; processDestroys
            // removes it. After the erase the next entry sits at `i`, so the index stays.
            if (GameObject* o = liveObject(delayedDestroys_[i].object)) destroy(*o);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Scene::processDestroys() {
    // onDisable and onDestroy may queue more destroys, so this repeats until both queues are
    // empty.
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<ObjectId> components;
        components.swap(pendingComponentDestroys_);
        for (ObjectId id : components)
            if (Component* c = liveComponent(id)) destroyComponentNow(*c);
        std::vector<ObjectId> objects;
        objects.swap(pendingDestroys_);
        for (ObjectId id : objects)
            if (GameObject* o = liveObject(id)) destroyNow(*o);
    }
}

void Scene::destroyNow(GameObject& object) {
    if (object.dying_) return;
    const ObjectId id = object.id();
    std::vector<ObjectId> ids;
    // Marks the whole subtree, so a hook that destroys this object or a descendant at once returns
    // early, and the tree stays in one piece until it is freed below.
    visitTree(object, [](GameObject& o) { o.dying_ = true; });
    collectAll(object, ids);
    for (ObjectId cid : ids)
        if (Component* c = liveComponent(cid)) disable(*c);
    // A second loop, so that onDisable has run throughout the subtree before the first onDestroy.
    // Components that were never awoken get no onDestroy.
    for (ObjectId cid : ids)
        if (Component* c = liveComponent(cid); c && c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
    if (GameObject* still = liveObject(id)) {
        if (still->scene_ == this) {
            // Nodes and hook entries point at the components, so they are dealt with before
            // extract frees the tree.
            unlinkSubtree(*still);
            extract(*still);  // the owning pointer dies here
        }
    }
}

void Scene::destroyComponentNow(Component& component) {
    // Its hooks may destroy its object at once, and the component with it.
    const ObjectId id = component.id();
    disable(component);
    Component* c = liveComponent(id);
    if (c && c->awoken_) {
        c->awoken_ = false;
        c->onDestroy();
        c = liveComponent(id);
    }
    if (!c) return;
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // These steps need the component alive; the erase at the end frees it.
        unlink(*c);
        noteChange(*c->owner_, GameObject::kRebuilt);
        if (c->physicsRole() == Component::PhysicsRole::Collider) c->owner_->countColliders(-1);
        list.erase(it);
    }
}

}  // namespace platform
