#include "app/autoplay/game_view.h"

#include "ads/ads_services.h"

namespace autoplay {

SceneWatch& SceneWatch::Of(engine::World& world) {
    if (SceneWatch* w = world.GetSystem<SceneWatch>()) return *w;
    return *world.AddSystem<SceneWatch>();
}

std::string SceneName(const engine::World& world) {
    const engine::Scene* s = world.activeScene();
    return s ? s->name() : std::string{};
}

bool IsLevelScene(std::string_view scene) { return scene == "Game" || scene == "NewGame"; }

bool AdOnScreen() {
    AdsServices* ads = AdsServices::Current();
    return ads && (ads->mediation().showing().has_value() || ads->appOpen().showing().has_value());
}

engine::Component* FirstNamed(const engine::World& world, std::string_view type, bool activeOnly) {
    for (engine::Component* c : world.ComponentsNamed(type))
        if (c && c->alive() && (!activeOnly || c->gameObject()->activeInHierarchy())) return c;
    return nullptr;
}

std::optional<engine::Value> ReadField(const engine::World& world, std::string_view type, std::string_view field) {
    const engine::TypeInfo* info = engine::Reflection::Find(type);
    const engine::FieldInfo* f = info ? info->field(field) : nullptr;
    engine::Component* c = f ? FirstNamed(world, type) : nullptr;
    if (!c) return std::nullopt;
    return f->get(c);
}

std::optional<int32_t> ReadInt(const engine::World& world, std::string_view type, std::string_view field) {
    auto v = ReadField(world, type, field);
    return v ? engine::AsInt(*v) : std::nullopt;
}

std::optional<bool> ReadBool(const engine::World& world, std::string_view type, std::string_view field) {
    auto v = ReadField(world, type, field);
    return v ? engine::AsBool(*v) : std::nullopt;
}

engine::ThirdPersonController* Player(const engine::World& world) {
    return dynamic_cast<engine::ThirdPersonController*>(FirstNamed(world, engine::ThirdPersonController::kTypeName));
}

engine::ThirdPersonCamera* PlayerCamera(const engine::World& world) {
    return dynamic_cast<engine::ThirdPersonCamera*>(FirstNamed(world, engine::ThirdPersonCamera::kTypeName, true));
}

std::vector<engine::GameObject*> ActiveWithTag(const engine::World& world, std::string_view tag) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : world.FindGameObjectsWithTag(tag))
        if (o && o->alive() && o->activeInHierarchy()) out.push_back(o);
    return out;
}

}  // namespace autoplay
