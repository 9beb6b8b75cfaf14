// A picture in the world that always faces the way the camera looks.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class Image_Rotate_To_camera : public engine::Component {
    COMPONENT(Image_Rotate_To_camera)
public:
    engine::Handle<engine::GameObject> Cam;  // a camera object; the main camera when unset

    void Awake() override;
    void Update() override;
};
