// The world: every scene object of the run, the scenes, time, delayed calls, routines and the
// frame. One world is current at a time (the game's, or a test's).
//
// A frame: systems' BeginFrame; a finished asynchronous load is activated; Start of newly
// enabled components; fixed steps (FixedUpdate, then systems' FixedStep) for each 0.02 s of
// game time; Update; delayed calls and routines that are due; systems' AfterUpdate;
// LateUpdate; end-of-frame routines; destroys; a direct scene load; systems' EndFrame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/system.h"
#include "platform/core/template.h"
#include "platform/core/time.h"

namespace engine {

class Camera;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool IsLiveAndEnabled(const Component* c, bool includeInactive);
    static bool HasCurrent();
    // A number no other world of this run has.
    uint64_t serial() const { return serial_; }
    // Changes whenever a component is added, enabled, disabled or destroyed, or an object is
    // switched on or off, moved in the hierarchy, retagged or destroyed: what is worked out
    // from the world's shape (the canvases' order, the main camera) holds while it stands.
    uint64_t structureVersion() const { return structureVersion_; }

    // ---- objects
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    // Takes effect at the end of the frame (or after `delay` seconds of game time).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // Every live object in creation order (destroyed ones are skipped).
    std::vector<GameObject*> Objects() const;

    // ---- queries, in creation order
    // The world keeps, per type asked about and per tag, its live instances in creation
    // order (objects first created first; on one object, components in the order added),
    // kept current on add, enable, disable and destroy, so no query walks the whole world.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : InstancesOf<T>())
            if (Counts(c, includeInactive)) return ComponentCast<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : InstancesOf<T>())
            if (Counts(c, includeInactive)) out.push_back(ComponentCast<T>(c));
        return out;
    }
    // The world's list of T: every instance not yet freed, destroyed ones included until the
    // end of their frame. For walks that add and destroy nothing; check each with Counts.
    template <class T>
    const std::vector<Component*>& InstancesOf() const {
        return TypeList(AskedType<T>(), &IsA<T>);
    }
    // Alive and not being destroyed, and unless includeInactive, enabled on an active object.
    static bool Counts(const Component* c, bool includeInactive);
    // Every live component whose type name is `typeName`, creation order, active or not.
    std::vector<Component*> ComponentsNamed(std::string_view typeName) const;
    // The enabled camera tagged "MainCamera", else the deepest enabled camera (the first
    // made among equals), else nullptr.
    Camera* MainCamera() const;
    // An active object by name, or by path from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view nameOrPath) const;
    // By path or name, active or not (first match).
    GameObject* FindAny(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // ---- frame
    void Frame(float unscaledDt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // ---- scenes
    void RegisterScene(SceneDef def);
    // Builds the named scene at once, replacing the loaded ones: the first scene of a launch.
    bool ActivateNow(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    bool LoadScene(const std::string& name);
    const SceneDef* FindScene(const std::string& name) const;
    const SceneDef* FindScene(int buildIndex) const;
    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    // Loaded scenes: the active one, then the one of objects that survive loads.
    std::vector<Scene*> loadedScenes() const;
    bool loading() const { return static_cast<bool>(pendingAsync_); }
    float loadProgress() const;
    // A load finishes its preparation in no less than this much real time, so the loading
    // screen is seen to count up.
    float minimumLoadSeconds = 0.3f;

    // ---- systems
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        systemFound_.clear();  // a type asked about before may be this one
        return raw;
    }
    // The first system that is a T. Hit tests ask for some on every press: the answer is kept
    // per type until a system is added.
    template <class T>
    T* GetSystem() const {
        const size_t asked = static_cast<size_t>(AskedType<T>());
        if (asked < systemFound_.size() && systemFound_[asked].known)
            return static_cast<T*>(systemFound_[asked].system);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (asked >= systemFound_.size()) systemFound_.resize(asked + 1);
        systemFound_[asked] = {true, found};
        return found;
    }

    // ---- application
    // The application is paused while it is in the background or while another party's
    // full-screen view (an ad) covers it. Every OnApplicationPause goes out when that changes,
    // so a trip to the background and back behind an ad tells the game nothing, as on a phone.
    void SetApplicationPaused(bool inBackground);
    void SetApplicationCovered(bool covered);
    bool applicationPaused() const { return paused_ || covered_; }
    bool applicationInBackground() const { return paused_; }
    bool applicationCovered() const { return covered_; }
    void Quit();
    bool quitRequested() const { return quit_; }

    // While a scope is open, new components wait for their Awake until the outermost scope
    // closes, so that a builder can set fields before the components wake.
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectTag;

    // One list the world keeps: components of a type or a name, or objects with a tag.
    template <class P>
    struct Listed {
        std::vector<P*> items;
        bool stale = false;  // holds destroyed entries
    };
    struct AskedList {
        int asked;
        bool (*is)(const Component*);
    };

    struct Timer {
        double due;
        uint64_t seq;
        Handle<Component> owner;
        std::function<void()> fn;
        std::string key;
        uint64_t addedFrame = 0;
    };
    struct RoutineEntry {
        uint64_t id;
        Handle<Component> owner;
        Routine::Handle h;
        bool stopped = false;
    };
    struct DelayedDestroy {
        double due;
        Handle<GameObject> object;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        const SceneDef* def;
        double started;
        std::shared_ptr<struct PrepareJob> job;
        bool readyToActivate = false;
    };

    // the lists
    void Touch() { ++structureVersion_; }
    const std::vector<Component*>& TypeList(int asked, bool (*is)(const Component*)) const;
    void Listing(Component* c);
    void Unlisting(Component* c);
    void TagChanged(GameObject* o, const std::string& old);
    void CompactListed();

    // component lifecycle
    void OnAttached(Component* c);
    void Wake(Component* c);
    void EnableChanged(Component* c, bool nowActive);
    void Register(Component* c);
    void Unregister(Component* c);
    void RunStarts();
    template <class Step>
    void Tick(std::vector<Component*>& list, Step step);

    void RunTimers();
    void RunRoutines(Routine::Phase phase);
    void ProcessDestroys();
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void CompactLists();
    void FreeDestroyed();

    void UpdateAsyncLoad();
    void Activate(const SceneDef& def);
    void RunPrepare(const SceneDef& def);
    void SendPauseNotices();

    Scene* SceneForNewObject(GameObject* parent) const;
    void MoveToScene(GameObject* o, Scene* s);
    void StopRoutinesOf(Component* c);

    TimeState time_;
    double fixedAccumulator_ = 0.0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<SceneDef> sceneDefs_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;

    std::vector<Component*> fixedList_, updateList_, lateList_, startList_;
    bool listsDirty_ = false;
    int buildDepth_ = 0;
    std::vector<Component*> pendingWake_;

    std::vector<Timer> timers_;
    uint64_t timerSeq_ = 0;
    std::vector<RoutineEntry> routines_;
    uint64_t routineSeq_ = 0;

    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> lostParts_;  // objects with a destroyed component not yet freed
    bool objectsDied_ = false;

    std::unique_ptr<PendingLoad> pendingAsync_;
    const SceneDef* pendingDirect_ = nullptr;

    std::vector<std::unique_ptr<System>> systems_;
    struct SystemFound {
        bool known = false;
        void* system = nullptr;  // a T* for the type asked
    };
    mutable std::vector<SystemFound> systemFound_;

    // Indexed by asked type; built the first time a type is asked about in this world.
    mutable std::vector<std::unique_ptr<Listed<Component>>> byType_;
    mutable std::vector<AskedList> asked_;
    std::map<std::string, Listed<Component>, std::less<>> byName_;
    std::map<std::string, Listed<GameObject>, std::less<>> byTag_;
    uint64_t serial_;
    uint64_t structureVersion_ = 0;
    struct MainCameraMemo {
        uint64_t version = ~0ull;
        Camera* camera = nullptr;
    };
    mutable MainCameraMemo mainCamera_;

    bool paused_ = false;
    bool quit_ = false;
    World* previous_ = nullptr;
    bool covered_ = false;  // paused_ is the background; this a full-screen view over the game
};

inline bool World::Counts(const Component* c, bool includeInactive) {
    const GameObject* o = c->gameObject();
    return c->alive() && o->alive() && !o->destroyPending_ &&
           (includeInactive || (c->enabled() && o->activeInHierarchy()));
}

// Shorthands on the current world, for game code.
GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
