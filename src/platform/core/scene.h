// Scenes: registered by name and build index, each built by a function that creates its
// objects. A load first prepares the scene (slow work such as a navigation bake runs on a
// worker thread), then activates it: the old scenes' objects are destroyed, except those
// marked to survive, and the new scene is built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class World;

class Scene {
public:
    Scene(World* world, std::string name, int buildIndex)
        : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Root objects in creation order.
    std::vector<GameObject*> roots() const;

private:
    World* world_;
    std::string name_;
    int buildIndex_;
};

struct SceneDef {
    std::string name;
    int buildIndex = -1;
    std::function<void()> build;    // creates the scene's objects (main thread)
    std::function<void()> prepare;  // optional slow preparation, run on a worker thread
};

// The handle of an asynchronous load. Progress runs 0 to 0.9 while the scene is prepared and
// reaches 1 when it is activated, which happens on the frame after preparation completes.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
};

class SceneManager {
public:
    static void Register(SceneDef def);
    // Nullptr (with a log line) when no such scene is registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the loaded scenes at the end of this frame; false when the name is unknown.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static Scene* GetActiveScene();
    static const SceneDef* Find(const std::string& name);
    static const SceneDef* Find(int buildIndex);
};

}  // namespace engine
