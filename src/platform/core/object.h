// Base of everything that lives in the world: scene objects and their components. Each one has
// a lifetime block shared with the handles that point at it, so a handle can tell that its
// target was destroyed without owning it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct Lifetime {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The class name the game gives the type ("NPCSpawner", "Text", "GameObject").
    virtual std::string_view TypeName() const = 0;

    bool alive() const { return lifetime_->alive; }
    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

protected:
    void MarkDead() { lifetime_->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime_;
    uint64_t id_;
};

}  // namespace engine
