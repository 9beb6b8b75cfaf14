// What the player's hands are doing this frame: the pointer (mouse, in canvas units), touches
// and keys. The window (or the driver) feeds it between frames; the input system clears the
// per-frame edges when a frame ends, so a press is seen as "down" for exactly one frame.
//
// Positions are canvas points: the 1280x720 reference canvas, origin top left, y down.
#pragma once

#include <vector>

#include "platform/core/transform.h"
#include "platform/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    // ---- reading
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    // Touches in the order their fingers went down; those that ended this frame are still
    // listed (phase Ended or Canceled) until the frame ends.
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch when index is out of range
    static const std::vector<Touch>& touches();

    // ---- feeding
    static void SetMousePosition(Vec2 canvasPoint);
    static void SetMouseButton(int button, bool down);
    static void SetKey(KeyCode key, bool down);
    static void BeginTouch(int fingerId, Vec2 canvasPoint);
    static void MoveTouch(int fingerId, Vec2 canvasPoint);
    static void EndTouch(int fingerId, Vec2 canvasPoint, bool canceled = false);

    // ---- frame
    // Clears the down/up edges, drops ended touches, and makes the others stationary.
    static void EndFrame();
    // Lets go of everything held (the window lost the player's hands: pause, focus loss):
    // held keys and buttons report their release, touches are canceled.
    static void ReleaseAll();
    // Back to nothing held and no edges, for a fresh launch or a test.
    static void Reset();
};

}  // namespace engine
