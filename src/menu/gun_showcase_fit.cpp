/*
 * Scales and centres the visible gun models each frame so that they fit between two interface
 * panels. LateUpdate takes each model's length from its span, asks ScaleFor for the scale, and
 * then shifts the model so that its middle sits on its parent's origin.
 */
#include "menu/gun_showcase_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

float GunShowcaseFit::ScaleFor(float length) const {
    const engine::Camera* camera = engine::Camera::main();
    // Written as a negation so that a NaN length is caught along with zero and negative ones.
    if (!camera || !leftPanel || !rightPanel || !(length > 0.0f)) return largestScale;
    const float room = engine::RectOf(rightPanel.get()).x - engine::RectOf(leftPanel.get()).max().x - 2.0f * margin;
    // Canvas units a world unit spans at the model's distance from the camera.
    const engine::Vec3 toModel = transform().position() - camera->transform().position();
    // The floor of 0.1 keeps the division below finite when the model is level with the camera or
    // behind it.
    const float distance = std::max(0.1f, glm::dot(toModel, camera->transform().forward()));
    const float halfView = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float unitsPerWorld = engine::CanvasHeight() / (2.0f * distance * halfView);
    // Suppose 250 canvas units per world unit and a gun 2 long: it spans 500 units, so a room of
    // 400 gives 0.8. Overlapping panels give a negative room and a scale of 0.
    return std::clamp(room / (unitsPerWorld * length), 0.0f, largestScale);
}

void GunShowcaseFit::LateUpdate() {
    for (size_t i = 0; i < models.size() && i < spans.size(); ++i) {
        if (!models[i] || !models[i]->activeSelf()) continue;
        engine::Transform& t = models[i]->transform;
        const float scale = ScaleFor(spans[i].y - spans[i].x);
        t.localScale = engine::Vec3(scale);
        // A span from -1 to 3 at scale 0.5 has its middle at 0.5, so the model moves back by 0.5
        // along its own rotated z.
        t.localPosition = t.localRotation * engine::Vec3(0.0f, 0.0f, -0.5f * (spans[i].x + spans[i].y) * scale);
    }
}

REFLECT(GunShowcaseFit) {
    r.Field("leftPanel", &GunShowcaseFit::leftPanel);
    r.Field("rightPanel", &GunShowcaseFit::rightPanel);
    r.Field("largestScale", &GunShowcaseFit::largestScale);
    r.Field("margin", &GunShowcaseFit::margin);
}
