/*
 * Moves the held cameras to random spots around their recorded starts, one step per frame, then
 * restores them. Create() starts LocalUpdate() on the RoutineRunner, and each step starts the next
 * until the end time. Cameras, start positions and sizes sit in parallel vectors, so one index
 * must mean the same camera in all of them.
 */
#include "exercises/camera_shake.h"

#include <utility>

#include "exercises/routine_runner.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

CameraShake::CameraShake(std::vector<engine::Handle<engine::Camera>> cameras) {
    // The member holds the shake's length until here and its end time afterwards: built at 10 s,
    // 1.5 becomes 11.5.
    _duration = static_cast<float>(engine::Time::time()) + _duration;
    for (auto& camera : cameras) AddCamera(std::move(camera));
}

std::shared_ptr<CameraShake> CameraShake::Create(std::vector<engine::Handle<engine::Camera>> cameras) {
    // The constructor is private, so make_shared cannot reach it. The shared_ptr must exist before
    // LocalUpdate() runs, because that calls shared_from_this().
    std::shared_ptr<CameraShake> shake(new CameraShake(std::move(cameras)));
    auto runner = RoutineRunner::instance;
    if (!runner) engine::Log("CameraShake: no RoutineRunner to run the shake.");
    // Not started (no runner, or one on an inactive object): nothing moved, nothing to put back.
    if (!runner || !runner->StartCoroutine(shake->LocalUpdate())) shake->CleanUp();
    return shake;
}

CameraShake::~CameraShake() {
    // CleanUp() has emptied the list after a finished or unstarted shake, so this restores only an
    // interrupted one.
    if (!_cameras.empty()) ResetAllCameras();
}

void CameraShake::AddCamera(engine::Handle<engine::Camera> camera) {
    if (!camera) {
        engine::Log("CameraShake: no camera to add.");
        return;
    }
    const engine::Vec3 local = camera->transform().localPosition;
    const float width = camera->orthographicSize * camera->aspect();
    _cameras.push_back(camera);
    _initialCameraPositions.emplace_back(local.x, local.y);
    _screenWidth.push_back(width);
    // With orthographicSize 5 and aspect 2 the width is 10 and the height 5, which gives a reach
    // of 0.5 at 0.1 power.
    _screenHeight.push_back(width / camera->aspect());
}

engine::Routine CameraShake::LocalUpdate() {
    std::shared_ptr<CameraShake> self = shared_from_this();  // alive while this step waits
    if (engine::Time::time() < _duration) {
        RandomizeAllCamerasPosition();
        co_await _waitForEndOfFrame;
        // Each step is a fresh routine. With the runner gone the chain ends, self is released, and
        // the destructor restores the cameras once no one else holds the shake.
        if (auto runner = RoutineRunner::instance) runner->StartCoroutine(LocalUpdate());
        co_return;
    }
    ResetAllCameras();
    CleanUp();
}

void CameraShake::RandomizeAllCamerasPosition() {
    for (size_t i = 0; i < _cameras.size(); ++i) {
        engine::Camera* camera = _cameras[i].get();
        if (!camera) continue;  // destroyed mid-shake
        const engine::Vec3 r = engine::Random::insideUnitSphere();
        const engine::Vec2 start = _initialCameraPositions[i];
        const float reach = _shakePowerPercent * _screenHeight[i];  // both axes use the height
        camera->transform().localPosition = engine::Vec3(start.x + r.x * reach, start.y + r.y * reach, 0.0f);
    }
}

void CameraShake::ResetAllCameras() {
    for (size_t i = 0; i < _cameras.size(); ++i)
        if (engine::Camera* camera = _cameras[i].get())
            camera->transform().localPosition = engine::Vec3(_initialCameraPositions[i].x, _initialCameraPositions[i].y,
                                                             0.0f);
}

void CameraShake::CleanUp() {
    _cameras.clear();
    _initialCameraPositions.clear();
    _screenWidth.clear();
    _screenHeight.clear();
}
