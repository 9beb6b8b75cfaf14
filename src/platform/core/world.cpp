/*
 * Runs a world of objects and components: creates them, wakes and starts them, ticks them each
 * frame, and tears them down. Frame is the spine; it starts waiting components, runs fixed steps,
 * updates, timers, routines and late updates, and then carries out queued destroys and scene
 * changes. The lists hold raw pointers beside the owning objects_, so death has three stages: mark
 * dead, drop from the lists, then free. Code that walks a list therefore skips dead entries, and
 * CompactLists has to run before FreeDestroyed. User callbacks can change nearly all of this
 * state, so loops work on fixed counts, moved-out batches or copies.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>

#include "platform/core/camera.h"
#include "platform/core/debug_assert.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/threads.h"

namespace engine {

namespace {
// The world that the free functions and static facades talk to. Constructing a world makes it
// current, and Frame makes its own world current while it runs.
World* g_current = nullptr;
uint64_t g_next_world = 1;

// Creation order: the object made first, then on one object the component added first.
bool Before(const Component* a, const Component* b) {
    const uint64_t oa = a->gameObject()->instanceId(), ob = b->gameObject()->instanceId();
    return oa != ob ? oa < ob : a->instanceId() < b->instanceId();
}
bool BeforeObject(const GameObject* a, const GameObject* b) { return a->instanceId() < b->instanceId(); }

// New entries nearly always come last; a component added to an older object goes in its place.
template <class P, class Less>
void InsertInOrder(std::vector<P*>& list, P* item, Less less) {
    // Comparing entries reads their ids, so even dead entries must still be in memory while they
    // are listed.
    if (list.empty() || less(list.back(), item)) {
        list.push_back(item);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), item, less), item);
}

// The stale flag spares untouched lists a full walk. The test reads each entry, so this runs while
// the dead are still allocated.
template <class P>
void Compact(std::vector<P*>& list, bool& stale) {
    if (!stale) return;
    std::erase_if(list, [](const P* p) { return !p->alive(); });
    stale = false;
}
}  // namespace

// A scene's preparation running on a worker thread; where there are no threads it runs when
// it is waited for, on the same frame a worker would have been joined.
struct PrepareJob {
    std::thread thread;
    std::function<void()> deferred;
    explicit PrepareJob(std::function<void()> prepare) {
        if constexpr (kHasThreads)
            thread = std::thread(std::move(prepare));
        else
            deferred = std::move(prepare);
    }
    void Finish() {
        // Returns only once the preparation is complete, whichever way it was set up. The exchange
        // empties the deferred function before running it, so a second call does nothing.
        if (thread.joinable()) thread.join();
        if (auto run = std::exchange(deferred, nullptr)) run();
    }
    ~PrepareJob() {
        // Destroying a joinable std::thread ends the program, so an abandoned job is joined here.
        // A deferred preparation that was not waited for is dropped without running.
        if (thread.joinable()) thread.join();
    }
};

World::World() : persistent_(std::make_unique<Scene>(this, "DontDestroyOnLoad", -1)), serial_(g_next_world++) {
    // A world starts with an empty scene, so objects can be created before any scene is loaded.
    scenes_.push_back(std::make_unique<Scene>(this, "Untitled", -1));
    active_ = scenes_.back().get();
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    pendingAsync_.reset();  // joins a running preparation
    // Components may look at other objects while they are torn down: mark everything dead
    // first, then free.
    for (auto& o : objects_)
        if (o->alive() && !o->parent()) DestroyNow(o.get());
    // The lists are cleared of dead pointers here, while the objects behind them still exist.
    CompactLists();
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
    routines_.clear();
    timers_.clear();
    objects_.clear();
    if (g_current == this) g_current = previous_;
}

// Needs a current world, since it dereferences the pointer unchecked; ask HasCurrent first where
// there may be none.
World& World::Current() { return *g_current; }

bool World::IsLiveAndEnabled(const Component* c, bool includeInactive) {
    return c && c->alive() && (includeInactive || c->enabled());
}
bool World::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- objects

Scene* World::SceneForNewObject(GameObject* parent) const {
    // A child joins its parent's scene. Without a parent, an object made during a scene build goes
    // to that scene, and otherwise to the active one.
    if (parent) return parent->scene();
    if (building_) return building_;
    return active_;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = o.get();
    raw->scene_ = SceneForNewObject(parent);
    objects_.push_back(std::move(o));
    // Listed under the tag it was born with; a later change of tag moves it through TagChanged.
    InsertInOrder(byTag_[raw->tag.str()].items, raw, BeforeObject);
    Touch();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return raw;
}

GameObject* World::Instantiate(const Template& t, const Vec3& position, const Quat& rotation, GameObject* parent) {
    if (!t) return nullptr;
    GameObject* root = nullptr;
    {
        // Holds back every Awake until the scope closes, so components wake with the parent and
        // pose already set. If an outer scope is open, they wait for that one.
        BuildScope scope(*this);
        root = t.build();
        if (!root) return nullptr;
        // The parent comes first because SetPosition and SetRotation convert world values to local
        // ones under whatever parent is set at that moment.
        if (parent) root->SetParent(parent, false);
        root->transform.SetPosition(position);
        root->transform.SetRotation(rotation);
    }
    return root;
}

GameObject* World::Instantiate(const Template& t, GameObject* parent) {
    if (!t) return nullptr;
    GameObject* root = nullptr;
    {
        // Takes no pose, so nothing here moves the root after it is parented. The scope again
        // delays the Awakes until the parent is in place.
        BuildScope scope(*this);
        root = t.build();
        if (root && parent) root->SetParent(parent, false);
    }
    return root;
}

void World::Destroy(GameObject* object, float delay) {
    // Nothing dies inside this call. The object stays alive until ProcessDestroys, or until a
    // scene change takes it earlier.
    if (!object || !object->alive()) return;
    if (delay > 0.0f) {
        // Kept as a handle, because the object may die of another cause before the delay is over.
        delayedDestroys_.push_back({time_.time + delay, Handle<GameObject>(object)});
        return;
    }
    if (object->destroyPending_) return;
    // Stops the object from being queued twice and hides it from the tag lookups at once. Lookup
    // by name still finds it until it is really destroyed.
    object->destroyPending_ = true;
    Touch();
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    // The same component may be queued twice: the queue holds handles and DestroyComponentNow
    // ignores what is already dead.
    if (component && component->alive()) componentDestroyQueue_.emplace_back(component);
}

void World::MoveToScene(GameObject* o, Scene* s) {
    // The whole subtree moves, since each object stores its own scene.
    o->scene_ = s;
    for (GameObject* c : o->children_) MoveToScene(c, s);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->alive()) return;
    if (object->parent()) object->SetParent(nullptr);  // only whole trees survive
    MoveToScene(object, persistent_.get());
    Touch();
}

// A snapshot in creation order, which stays intact if the caller creates objects while walking it.
std::vector<GameObject*> World::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o->alive()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : world_->Objects())
        if (!o->parent() && o->scene() == this) out.push_back(o);
    return out;
}

// ---------------------------------------------------------------- queries

std::vector<Component*> World::ComponentsNamed(std::string_view typeName) const {
    std::vector<Component*> out;
    auto it = byName_.find(typeName);
    if (it == byName_.end()) return out;
    // Destroyed components stay listed until the next compaction, so they are filtered out here.
    for (Component* c : it->second.items)
        if (c->alive() && c->gameObject()->alive()) out.push_back(c);
    return out;
}

Camera* World::MainCamera() const {
    // The kept answer holds only while structureVersion_ is unchanged.
    if (mainCamera_.version == structureVersion_) return mainCamera_.camera;
    Camera* best = nullptr;
    for (Component* c : InstancesOf<Camera>()) {
        if (!Counts(c, false)) continue;
        auto* cam = ComponentCast<Camera>(c);
        if (cam->gameObject()->CompareTag("MainCamera")) {
            mainCamera_ = {structureVersion_, cam};
            return cam;
        }
        // The strict comparison lets the older camera win a tie: with depths 0, 2 and 2 in
        // creation order, the second is chosen.
        if (!best || cam->depth > best->depth) best = cam;
    }
    // Depths are plain fields that may change at any time: only "none" is kept.
    if (!best) mainCamera_ = {structureVersion_, nullptr};
    return best;
}

// ---------------------------------------------------------------- the lists

const std::vector<Component*>& World::TypeList(int asked, bool (*is)(const Component*)) const {
    const size_t at = static_cast<size_t>(asked);
    // Each list sits behind its own pointer, so growing byType_ for another type does not move a
    // list that was handed out earlier.
    if (at < byType_.size() && byType_[at]) return byType_[at]->items;
    if (at >= byType_.size()) byType_.resize(at + 1);
    // The first time this world is asked about the type: one walk, then kept.
    auto list = std::make_unique<Listed<Component>>();
    // Walking objects and then their components gives the order that Before defines, which later
    // insertions rely on.
    for (const auto& o : objects_) {
        if (!o->alive()) continue;
        for (const auto& c : o->components_)
            if (c->alive() && is(c.get())) list->items.push_back(c.get());
    }
    byType_[at] = std::move(list);
    // From now on Listing and Unlisting keep this list current through the stored test.
    asked_.push_back({asked, is});
    return byType_[at]->items;
}

void World::Listing(Component* c) {
    Touch();
    // A component joins every list whose test it passes, so it can appear in several. Types that
    // nobody has asked for cost nothing.
    for (const AskedList& a : asked_)
        if (a.is(c)) InsertInOrder(byType_[a.asked]->items, c, Before);
    auto it = byName_.find(c->TypeName());
    if (it == byName_.end()) it = byName_.emplace(std::string(c->TypeName()), Listed<Component>{}).first;
    InsertInOrder(it->second.items, c, Before);
}

void World::Unlisting(Component* c) {
    Touch();
    // Only flags the lists. Erasing here would shift entries under a caller that is walking one,
    // and components can be destroyed in the middle of such a walk.
    for (const AskedList& a : asked_)
        if (a.is(c)) byType_[a.asked]->stale = true;
    if (auto it = byName_.find(c->TypeName()); it != byName_.end()) it->second.stale = true;
}

void World::TagChanged(GameObject* o, const std::string& old) {
    Touch();
    if (!o->alive()) return;
    auto it = byTag_.find(old);
    if (it == byTag_.end()) return;  // not one of this world's objects
    auto& items = it->second.items;
    // Builders tag what they have just made: look from the end.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i] == o) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            InsertInOrder(byTag_[o->tag.str()].items, o, BeforeObject);
            return;
        }
}

void World::CompactListed() {
    for (auto& l : byType_)
        if (l) Compact(l->items, l->stale);
    for (auto& [name, l] : byName_) Compact(l.items, l.stale);
    for (auto& [tag, l] : byTag_) Compact(l.items, l.stale);
}

namespace {

GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view nameOrPath,
                   bool activeOnly) {
    // A plain name matches an object at any depth. A path starts at a root: "Room/Door/Handle"
    // looks for a root named "Room" and asks it for "Door/Handle".
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects)
            if (o->alive() && o->name == nameOrPath && (!activeOnly || o->activeInHierarchy())) return o.get();
        return nullptr;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects) {
        if (!o->alive() || o->parent() || o->name != rootName) continue;
        GameObject* found = o->Find(nameOrPath.substr(slash + 1));
        // A miss does not end the search, because several roots may share the name.
        if (found && (!activeOnly || found->activeInHierarchy())) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* World::Find(std::string_view nameOrPath) const { return FindIn(objects_, nameOrPath, true); }
GameObject* World::FindAny(std::string_view nameOrPath) const { return FindIn(objects_, nameOrPath, false); }

GameObject* World::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    // The list is in creation order, so the oldest active match is returned.
    for (GameObject* o : it->second.items)
        if (o->alive() && !o->destroyPending_ && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second.items)
        if (o->alive() && !o->destroyPending_ && o->activeInHierarchy()) out.push_back(o);
    return out;
}

// ---------------------------------------------------------------- component lifecycle

World::BuildScope::BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }

World::BuildScope::~BuildScope() {
    // Only the outermost scope wakes anything, so nested Instantiate calls inside a build wait for
    // the whole build.
    if (--w_.buildDepth_ > 0) return;
    // Wake in creation order; components created by those Awakes wake at once.
    while (!w_.pendingWake_.empty()) {
        // The batch is moved out first, because an Awake may open a scope of its own and refill
        // pendingWake_.
        std::vector<Component*> batch = std::move(w_.pendingWake_);
        w_.pendingWake_.clear();
        for (Component* c : batch) {
            // Cleared even when the object is inactive. Such a component stays asleep, and
            // EnableChanged wakes it once the flag no longer says it is queued.
            c->wakeQueued_ = false;
            if (c->alive() && c->object_->alive() && c->object_->activeInHierarchy()) w_.Wake(c);
        }
    }
}

void World::OnAttached(Component* c) {
    Listing(c);
    // During a build the component is only queued. Outside one it wakes before this call returns,
    // unless its object is inactive, in which case it waits for activation.
    if (buildDepth_ > 0) {
        c->wakeQueued_ = true;
        pendingWake_.push_back(c);
        return;
    }
    if (c->object_->activeInHierarchy()) Wake(c);
}

void World::Wake(Component* c) {
    if (c->awakened_) return;
    // Set before the callback, so that anything Awake triggers cannot wake the component a second
    // time.
    c->awakened_ = true;
    Register(c);
    c->Awake();
    // Checked after Awake, which may have disabled the component or its object. onEnableCalled_
    // pairs the callbacks: OnDisable follows only an OnEnable that was really sent.
    if (c->isActiveAndEnabled() && !c->onEnableCalled_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
        if (!c->started_) startList_.push_back(c);
    }
}

void World::EnableChanged(Component* c, bool nowActive) {
    if (!c->alive()) return;
    if (nowActive) {
        if (!c->awakened_) {
            // A queued component is left to the open BuildScope, which wakes it in its turn.
            if (!c->wakeQueued_) Wake(c);
            return;
        }
        if (c->isActiveAndEnabled() && !c->onEnableCalled_) {
            c->onEnableCalled_ = true;
            c->OnEnable();
            // Switching off and on before Start queues the component twice; RunStarts skips the
            // second entry through started_.
            if (!c->started_) startList_.push_back(c);
        }
    } else if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
        // Disabling just the component leaves its routines running; they stop only when its object
        // is inactive.
        if (!c->object_->activeInHierarchy()) StopRoutinesOf(c);  // deactivation stops routines
    }
}

void World::Register(Component* c) {
    // Every woken component enters all three lists. CompactLists later drops it from those whose
    // ticks flag is off.
    fixedList_.push_back(c);
    updateList_.push_back(c);
    lateList_.push_back(c);
}

void World::StopRoutinesOf(Component* c) {
    // Only marks them: a routine may be stopping its own owner's routines while RunRoutines is
    // stepping it, so the handle must not be destroyed here.
    for (auto& r : routines_)
        if (r.owner.get() == c) r.stopped = true;
}

void World::RunStarts() {
    // Repeats until the list stays empty, so components created by a Start are started in the same
    // call.
    while (!startList_.empty()) {
        std::vector<Component*> batch = std::move(startList_);
        startList_.clear();
        for (Component* c : batch) {
            // A component that is disabled by now is dropped from the list, and EnableChanged
            // queues it again when it is enabled.
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

template <class Step>
void World::Tick(std::vector<Component*>& list, Step step) {
    const size_t n = list.size();  // components added during the tick wait for the next frame
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        // Two turns of look-ahead: the component itself, then what the checks below read.
        if (i + 2 * kAhead < n) Prefetch(list[i + 2 * kAhead]);
        if (i + kAhead < n)
            if (const Component* next = list[i + kAhead]) {
                Prefetch(&next->object_->activeInHierarchy_);
                Prefetch(next->lifetime().get());
            }
        Component* c = list[i];
        // started_ guarantees that nothing ticks before its Start. A component created during
        // Update thus gets its first tick in a later frame.
        if (!c || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_ || !c->alive()) continue;
        step(c);
    }
}

void World::CompactLists() {
    // These tests read the components, so all of this must happen before FreeDestroyed.
    std::erase_if(fixedList_, [](Component* c) { return !c->alive() || !c->ticksFixed_; });
    std::erase_if(updateList_, [](Component* c) { return !c->alive() || !c->ticksUpdate_; });
    std::erase_if(lateList_, [](Component* c) { return !c->alive() || !c->ticksLate_; });
    std::erase_if(startList_, [](Component* c) { return !c->alive(); });
    std::erase_if(pendingWake_, [](Component* c) { return !c->alive(); });
    CompactListed();  // before the destroyed are freed
    listsDirty_ = false;
}

// ---------------------------------------------------------------- timers and routines

void World::RunTimers() {
    // Game time is a sum of many frame times, so the small margin keeps rounding from delaying a
    // timer by a frame.
    const double now = time_.time + 1e-9;
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        // A timer added in this frame waits for a later one even with no delay, so a callback that
        // sets a new timer cannot loop within a frame.
        if (it->due <= now && it->addedFrame < time_.frameCount) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Timers due in the same frame fire by due time, then by seq: those due at 1.0 and 1.2 keep
    // that order even if the later one was added first.
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& t : due)
        if (t.owner) t.fn();
    std::erase_if(timers_, [](const Timer& t) { return !t.owner; });
}

void World::RunRoutines(Routine::Phase phase) {
    // Routines started during the walk lie beyond n and are first stepped by a later call.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& r = routines_[i];
        if (r.stopped || !r.h) continue;
        Component* owner = r.owner.get();
        if (!owner || !owner->object_->activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        // Copied out because the step may start a routine and reallocate the vector, which would
        // leave r dangling.
        Routine::Handle h = r.h;
        if (Routine::Step(h, phase)) routines_[i].stopped = true;  // the vector may have grown
    }
    // Handles are destroyed only after the walk, when no routine is being stepped.
    for (auto& r : routines_)
        if (r.stopped && r.h) {
            r.h.destroy();
            r.h = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.h; });
}

// ---------------------------------------------------------------- destroys

void World::DestroyComponentNow(Component* c) {
    if (!c->alive()) return;
    // A component goes out in the order OnDisable, OnDestroy, dead. One that never woke gets
    // neither callback.
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
    if (c->awakened_) c->OnDestroy();
    c->MarkDead();
    Unlisting(c);
    // Comparing with the last entry removes most repeats when a whole object goes. A remaining
    // repeat is harmless, as FreeDestroyed then finds nothing more to erase.
    if (lostParts_.empty() || lostParts_.back() != c->object_) lostParts_.push_back(c->object_);
    listsDirty_ = true;
}

void World::DestroyNow(GameObject* o) {
    if (!o->alive()) return;
    // Children first, so a parent's OnDestroy still sees a consistent tree above it.
    std::vector<GameObject*> kids = o->children_;
    for (GameObject* k : kids) DestroyNow(k);
    ENGINE_ASSERT(o->children_.empty(), "every child names its parent");
    for (const auto& c : o->components_) DestroyComponentNow(c.get());
    if (o->parent_) {
        size_t removed = std::erase(o->parent_->children_, o);
        ENGINE_ASSERT(removed == 1, "a child is listed once by its parent");
    }
    o->parent_ = nullptr;
    o->MarkDead();
    objectsDied_ = true;
    if (auto it = byTag_.find(o->tag.str()); it != byTag_.end()) it->second.stale = true;
    Touch();
}

void World::FreeDestroyed() {
    // Only the objects that lost a component are looked at, and the list of objects only
    // when one died.
    for (GameObject* o : lostParts_)
        if (o->alive()) std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
    lostParts_.clear();
    if (!objectsDied_) return;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
    objectsDied_ = false;
}

void World::ProcessDestroys() {
    // Delayed destroys that have come due join the ordinary queue and are carried out below in the
    // same call.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (it->due <= time_.time + 1e-9) {
            Destroy(it->object.get());
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    bool any = !destroyQueue_.empty() || !componentDestroyQueue_.empty();
    // Repeats because OnDisable and OnDestroy may queue more. The queues are moved out first, so
    // those additions do not disturb the walk.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : comps)
            if (c) DestroyComponentNow(c.get());
        for (auto& o : objects)
            if (o) DestroyNow(o.get());
    }
    // Memory is reclaimed only when something died or a list was marked dirty.
    if (!any && !listsDirty_) return;
    CompactLists();
    FreeDestroyed();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(SceneDef def) {
    for (auto& d : sceneDefs_)
        if (d.name == def.name) {
            // Registering a name again replaces the old definition in its place, so a name stands
            // for one scene.
            d = std::move(def);
            return;
        }
    sceneDefs_.push_back(std::move(def));
}

const SceneDef* World::FindScene(const std::string& name) const {
    for (const auto& d : sceneDefs_)
        if (d.name == name) return &d;
    return nullptr;
}

const SceneDef* World::FindScene(int buildIndex) const {
    for (const auto& d : sceneDefs_)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    const SceneDef* def = FindScene(name);
    if (!def) {
        Log("Scene '" + name + "' is not registered; nothing loaded.");
        return nullptr;
    }
    auto load = std::make_unique<PendingLoad>();
    // The operation is shared with the caller, who can go on reading it after the pending load is
    // gone.
    load->op = std::make_shared<AsyncOperation>();
    load->op->sceneName = name;
    load->def = def;
    load->started = time_.unscaledTime;
    if (def->prepare) {
        load->job = std::make_shared<PrepareJob>(def->prepare);
    }
    auto op = load->op;
    // Replaces a load that is still waiting, so only one is pending at a time.
    pendingAsync_ = std::move(load);
    return op;
}

bool World::LoadScene(const std::string& name) {
    const SceneDef* def = FindScene(name);
    if (!def) {
        Log("Scene '" + name + "' is not registered; nothing loaded.");
        return false;
    }
    // Only notes the request; the switch happens near the end of Frame. When it is called several
    // times in a frame, the last scene wins.
    pendingDirect_ = def;
    return true;
}

bool World::ActivateNow(const std::string& name) {
    const SceneDef* def = FindScene(name);
    if (!def) {
        Log("Scene '" + name + "' is not registered; nothing loaded.");
        return false;
    }
    // Does it all before returning, so the old scene's objects die during this call and pointers
    // to them are invalid afterwards.
    RunPrepare(*def);
    Activate(*def);
    return true;
}

float World::loadProgress() const { return pendingAsync_ ? pendingAsync_->op->progress : 0.0f; }

void World::RunPrepare(const SceneDef& def) {
    if (def.prepare) def.prepare();
}

void World::UpdateAsyncLoad() {
    if (!pendingAsync_) return;
    PendingLoad& load = *pendingAsync_;
    if (load.readyToActivate) {
        // Taken out before the reset, which frees the load that holds them.
        auto op = load.op;
        const SceneDef* def = load.def;
        pendingAsync_.reset();
        // The operation reports done only after the new scene is built and awake.
        Activate(*def);
        op->progress = 1.0f;
        op->isDone = true;
        return;
    }
    double elapsed = time_.unscaledTime - load.started;
    // With a minimum of 2 seconds, 1 second gives fraction 0.5 and progress 0.45. At 2 seconds
    // progress is 0.9, and the scene activates on the next call. Real time is used, so a time
    // scale of 0 does not stall loading.
    float fraction = minimumLoadSeconds > 0.0f ? static_cast<float>(elapsed / minimumLoadSeconds) : 1.0f;
    if (fraction >= 1.0f) {
        // Wait for the worker here rather than whenever it happens to finish, so a run with a
        // fixed frame time activates on the same frame every time.
        if (load.job) load.job->Finish();
        load.readyToActivate = true;
        load.op->progress = 0.9f;
    } else {
        load.op->progress = 0.9f * std::max(0.0f, fraction);
    }
}

void World::Activate(const SceneDef& def) {
    // Only the roots are destroyed directly, since DestroyNow takes their children along. Trees in
    // the persistent scene are left alone.
    for (const auto& o : objects_)
        if (o->alive() && !o->parent() && o->scene() != persistent_.get()) DestroyNow(o.get());
    destroyQueue_.clear();
    // The old scene is fully cleared before the new one is built: lists, then memory, then timers
    // and routines whose owners are gone.
    CompactLists();
    FreeDestroyed();
    std::erase_if(timers_, [](const Timer& t) { return !t.owner; });
    for (auto& r : routines_)
        if (r.h && !r.owner) {
            r.h.destroy();
            r.h = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.h; });

    // Comes after the teardown, because the old objects point to their scene until they are freed.
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(this, def.name, def.buildIndex));
    active_ = scenes_.back().get();
    building_ = active_;
    {
        // The Awakes run when this scope closes, so each finds the whole scene built. building_ is
        // still set then, and parentless objects they create join the new scene.
        BuildScope scope(*this);
        if (def.build) def.build();
    }
    building_ = nullptr;
    // Systems hear of the scene after its components have woken, but before their Start.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneActivated(*active_);  // may grow meanwhile
}

// ---------------------------------------------------------------- frame

void World::Frame(float unscaledDt) {
    // Remembered so that one world can run a frame inside another's. With no outer world, this one
    // stays current afterwards.
    World* outer = g_current;
    g_current = this;

    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDt;
    ++time_.frameCount;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();  // may grow meanwhile
    // Comes before RunStarts, so a scene activated here starts and gets its first Update in the
    // same frame.
    UpdateAsyncLoad();
    RunStarts();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // Time left over is carried to the next frame: at 0.02 per step, a frame of 0.05 runs 2 steps
    // and leaves 0.01, and another 0.05 then runs 3. The small margin keeps rounding from losing a
    // step.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        Tick(fixedList_, [](Component* c) { c->FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(time_.fixedDeltaTime);  // may grow meanwhile
    }
    // A frame of 1 second runs 8 steps, or 0.16 seconds of physics, and gives up the other 0.84.
    // Otherwise each slow frame would bring more steps to the next.
    if (steps == 8) fixedAccumulator_ = 0.0;  // a very long frame: drop the backlog

    Tick(updateList_, [](Component* c) { c->Update(); });
    // Timers and routines run after every Update and before any LateUpdate, so late updates see
    // their results.
    RunTimers();
    RunRoutines(Routine::Phase::Update);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();  // may grow meanwhile
    Tick(lateList_, [](Component* c) { c->LateUpdate(); });
    RunRoutines(Routine::Phase::EndOfFrame);
    ProcessDestroys();
    // The switch waits until the ticks and destroys are over, so no list is being walked when the
    // old scene goes.
    if (pendingDirect_) {
        const SceneDef* def = pendingDirect_;
        // Cleared first, so a LoadScene called while the new scene is built is kept for the next
        // frame. A direct load also cancels a pending asynchronous one.
        pendingDirect_ = nullptr;
        pendingAsync_.reset();
        RunPrepare(*def);
        Activate(*def);
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();  // may grow meanwhile

    g_current = outer ? outer : this;
}

// ---------------------------------------------------------------- application

void World::SetApplicationPaused(bool inBackground) {
    const bool was = applicationPaused();
    paused_ = inBackground;
    // There are two reasons to pause, and notices go out only when the combined answer changes.
    if (applicationPaused() != was) SendPauseNotices();
}

void World::SetApplicationCovered(bool covered) {
    const bool was = applicationPaused();
    covered_ = covered;
    if (applicationPaused() != was) SendPauseNotices();
}

void World::SendPauseNotices() {
    const bool paused = applicationPaused();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnApplicationPause(paused);  // may grow meanwhile
    // Walks a snapshot, so a callback may create objects. Components that have not woken are not
    // told.
    for (GameObject* o : Objects())
        for (const auto& c : o->components_)
            if (c->alive() && c->awakened_) c->OnApplicationPause(paused);
}

void World::Quit() {
    // Later calls do nothing, so systems get OnQuit once.
    if (quit_) return;
    quit_ = true;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnQuit();  // may grow meanwhile
}

// ---------------------------------------------------------------- shorthands

GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, GameObject* parent) {
    return World::Current().Instantiate(t, position, rotation, parent);
}
GameObject* Instantiate(const Template& t, GameObject* parent) { return World::Current().Instantiate(t, parent); }
void Destroy(GameObject* object, float delay) { World::Current().Destroy(object, delay); }
void Destroy(Component* component) { World::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }

// ---------------------------------------------------------------- static facades

float Time::deltaTime() { return World::HasCurrent() ? World::Current().time().deltaTime : 0.0f; }
float Time::unscaledDeltaTime() { return World::HasCurrent() ? World::Current().time().unscaledDeltaTime : 0.0f; }
float Time::fixedDeltaTime() { return World::HasCurrent() ? World::Current().time().fixedDeltaTime : 0.02f; }
double Time::time() { return World::HasCurrent() ? World::Current().time().time : 0.0; }
double Time::unscaledTime() { return World::HasCurrent() ? World::Current().time().unscaledTime : 0.0; }
float Time::timeScale() { return World::HasCurrent() ? World::Current().time().timeScale : 1.0f; }
uint64_t Time::frameCount() { return World::HasCurrent() ? World::Current().time().frameCount : 0; }
void Time::SetTimeScale(float scale) {
    // Takes effect at the next Frame, since this frame's deltaTime is already worked out. Without
    // a world the call is ignored.
    if (World::HasCurrent()) World::Current().time().timeScale = scale < 0.0f ? 0.0f : scale;
}

// Unlike the time calls, the scene calls have no fallback and need a current world.
void SceneManager::Register(SceneDef def) { World::Current().RegisterScene(std::move(def)); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Current().LoadSceneAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    // The index is turned into a name first, so both forms share one loading path.
    const SceneDef* d = World::Current().FindScene(buildIndex);
    if (!d) {
        Log("No scene with build index " + std::to_string(buildIndex) + "; nothing loaded.");
        return nullptr;
    }
    return World::Current().LoadSceneAsync(d->name);
}
bool SceneManager::LoadScene(const std::string& name) { return World::Current().LoadScene(name); }
bool SceneManager::LoadScene(int buildIndex) {
    const SceneDef* d = World::Current().FindScene(buildIndex);
    if (!d) {
        Log("No scene with build index " + std::to_string(buildIndex) + "; nothing loaded.");
        return false;
    }
    return World::Current().LoadScene(d->name);
}
Scene* SceneManager::GetActiveScene() { return World::Current().activeScene(); }
const SceneDef* SceneManager::Find(const std::string& name) { return World::Current().FindScene(name); }
const SceneDef* SceneManager::Find(int buildIndex) { return World::Current().FindScene(buildIndex); }

}  // namespace engine
