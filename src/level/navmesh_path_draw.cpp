/*
 * Keeps a line renderer on the walkable route to a destination. Both ends are dropped to ground
 * height, a path is calculated between them and its corners become the line's points. Awake draws
 * once, and Update repeats that on a timer until Stop.
 */
#include "level/navmesh_path_draw.h"

#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace {
constexpr const char* kPathMaterial = "material/path_mat";
}

void NavmeshPathDraw::Awake() {
    lr = GetComponent<engine::LineRenderer>();
    path = engine::NavMeshPath{};
    // A line that already names a material keeps it.
    if (auto* line = lr.get(); line && line->material.name.empty())
        if (const engine::Material* m = engine::Resources::LoadMaterial(kPathMaterial)) line->material = *m;
    Draw();
}

engine::Vec3 NavmeshPathDraw::OnGround(const engine::Vec3& point) const {
    // The height of the ground object's own position under the point, else the point's own.
    engine::RaycastHit hit;
    engine::Vec3 out = point;
    if (engine::Physics::Raycast(point, engine::Vec3(0, -1, 0), hit, engine::Physics::kInfinity, groundLayers) &&
        hit.transform)
        out.y = hit.transform->position().y;
    return out;
}

void NavmeshPathDraw::Draw() {
    engine::GameObject* target = destination.get();
    if (!target) return;
    // Drawing by hand after Stop also lets the timed redraws resume.
    stopped = false;
    const engine::Vec3 end = OnGround(target->transform.position());
    const engine::Vec3 start = OnGround(transform().position());
    // When no route is found the corners are emptied, so the line disappears instead of showing an
    // outdated path.
    if (!engine::NavMesh::CalculatePath(start, end, engine::NavMesh::AllAreas, path)) path.ClearCorners();
    if (auto* line = lr.get()) line->SetPositions(path.corners);
}

void NavmeshPathDraw::Update() {
    if (!recalculatePath || stopped) return;
    time += engine::Time::deltaTime();
    if (time >= recalculationTime) {
        // Restarting from zero means a long frame causes one redraw, not several to catch up.
        time = 0.0f;
        Draw();
    }
}

void NavmeshPathDraw::Stop() {
    // Without the flag the next timed redraw would bring the line back. The last corners stay in
    // `path`.
    stopped = true;
    if (auto* line = lr.get()) line->positions.clear();
}

REFLECT(NavmeshPathDraw) {
    r.Field("destination", &NavmeshPathDraw::destination);
    r.Field("recalculatePath", &NavmeshPathDraw::recalculatePath);
    r.Field("recalculationTime", &NavmeshPathDraw::recalculationTime);
    r.Field("groundLayers", &NavmeshPathDraw::groundLayers);
    // Exposes the number of corners, not the path itself.
    r.Getter<int32_t>("path", [](NavmeshPathDraw& d) { return static_cast<int32_t>(d.path.corners.size()); });
    r.Field("lr", &NavmeshPathDraw::lr);
    r.Field("time", &NavmeshPathDraw::time);
    r.Field("stopped", &NavmeshPathDraw::stopped);
    r.Op("Draw", &NavmeshPathDraw::Draw);
    r.Op("Stop", &NavmeshPathDraw::Stop);
}
