// Shakes several cameras at once for 1.5 s of game time, each by a tenth of its view height,
// then puts them back. The shake runs on the RoutineRunner instance and keeps itself alive
// while it runs, so callers may drop it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"

class CameraShake : public std::enable_shared_from_this<CameraShake> {
public:
    // Records the cameras and starts the shake at once.
    static std::shared_ptr<CameraShake> Create(std::vector<engine::Handle<engine::Camera>> cameras);
    // A shake cut short (its runner gone) puts the cameras it still holds back.
    ~CameraShake();
    CameraShake(const CameraShake&) = delete;
    CameraShake& operator=(const CameraShake&) = delete;

    void AddCamera(engine::Handle<engine::Camera> camera);
    // One shake step per frame until the end time, then the cameras go back.
    engine::Routine LocalUpdate();
    void RandomizeAllCamerasPosition();
    void ResetAllCameras();
    void CleanUp();

private:
    explicit CameraShake(std::vector<engine::Handle<engine::Camera>> cameras);

    std::vector<engine::Handle<engine::Camera>> _cameras;
    std::vector<engine::Vec2> _initialCameraPositions;  // local x, y when added
    float _duration = 1.5f;                             // the end time, in game seconds, once built
    float _shakePowerPercent = 0.1f;                    // of the camera's view height
    std::vector<float> _screenWidth;
    std::vector<float> _screenHeight;
    engine::EndOfFrame _waitForEndOfFrame;
};
