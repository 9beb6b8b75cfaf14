#include "merge/health_bar_follower.h"

#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

void HealthBarFollower::LateUpdate() {
    engine::GameObject* unit = target.get();
    // Looked for again only when the camera last found is gone, off, or no longer the main
    // one: a search a bar a frame was most of a crowded level's frame.
    engine::Camera* camera = camera_.get();
    if (!camera || !camera->isActiveAndEnabled() || !camera->gameObject()->CompareTag("MainCamera"))
        camera_ = engine::Handle<engine::Camera>(camera = engine::Camera::main());
    auto* rect = GetComponent<engine::RectTransform>();
    if (!unit || !camera || !rect) return;
    const engine::Vec3 s = camera->WorldToScreenPoint(unit->transform.position() + engine::Vec3(0, height, 0));
    onScreen_ = s.z > camera->nearClipPlane;
    // Hidden by its pictures rather than by deactivation, so this step keeps running.
    for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->SetEnabled(onScreen_);
    if (!onScreen_) return;
    rect->SetAnchor({0.0f, 0.0f});
    rect->pivot = {0.5f, 0.5f};
    const float x = camera->pixelWidth() > 0.0f ? s.x * engine::CanvasWidth() / camera->pixelWidth() : 0.0f;
    const float y = camera->pixelHeight() > 0.0f ? s.y * engine::CanvasHeight() / camera->pixelHeight() : 0.0f;
    rect->anchoredPosition = {x, engine::CanvasHeight() - y};
}

REFLECT(HealthBarFollower) {
    r.Field("target", &HealthBarFollower::target);
    r.Field("height", &HealthBarFollower::height);
    r.Getter<bool>("onScreen", [](HealthBarFollower& f) { return f.onScreen(); });
}
