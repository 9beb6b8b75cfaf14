// A template (prefab): a function that builds a fresh object tree each time it is
// instantiated and returns its root.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;
    std::function<GameObject*()> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
