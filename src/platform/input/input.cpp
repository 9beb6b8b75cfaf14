/*
 * Holds one process-wide input state that the feeding calls write and the reading calls query.
 * Setters update the held level and latch a down or up edge, which stays until EndFrame clears it,
 * so EndFrame must run after the frame's readers. The touches and touchFrameStart vectors run in
 * parallel: an index means the same touch in both, and code that adds or drops a touch must keep
 * them in step.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct State {
    Vec2 mouse{0.0f};
    // A press and release within one frame leaves both edges set while the held flag is already
    // false again.
    std::array<bool, Input::kMouseButtons> button{}, buttonDown{}, buttonUp{};
    std::array<bool, kKeys> key{}, keyDown{}, keyUp{};
    std::vector<Touch> touches;
    std::vector<Vec2> touchFrameStart;  // where each touch stood when the frame began
};

State& S() {
    static State s;
    return s;
}

bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtons; }
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }

// Finished touches are skipped because they stay listed until the frame ends, and a new touch may
// reuse the same finger id meanwhile.
Touch* FindLive(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// Only valid for a pointer into the current touches vector; a push_back may move the storage.
size_t IndexOf(const Touch* t) { return static_cast<size_t>(t - S().touches.data()); }

}  // namespace

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().button[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttonUp[b]; }
bool Input::GetKey(KeyCode k) { return ValidKey(k) && S().key[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && S().keyDown[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && S().keyUp[static_cast<size_t>(k)]; }
bool Input::anyKey() {
    const State& s = S();
    return std::any_of(s.key.begin(), s.key.end(), [](bool b) { return b; }) ||
           std::any_of(s.button.begin(), s.button.end(), [](bool b) { return b; });
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return Touch{};
    return S().touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::SetMousePosition(Vec2 p) { S().mouse = p; }

void Input::SetMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    State& s = S();
    // Only a change of level latches an edge, so feeding the same state twice does not produce a
    // second press.
    if (s.button[b] == down) return;
    s.button[b] = down;
    (down ? s.buttonDown : s.buttonUp)[b] = true;
}

void Input::SetKey(KeyCode k, bool down) {
    if (!ValidKey(k)) return;
    State& s = S();
    const auto i = static_cast<size_t>(k);
    if (s.key[i] == down) return;  // key repeat is not a new press
    s.key[i] = down;
    (down ? s.keyDown : s.keyUp)[i] = true;
}

void Input::BeginTouch(int fingerId, Vec2 p) {
    State& s = S();
    if (Touch* t = FindLive(fingerId)) {  // a lost release: the old touch ends here
        // The canceled entry stays in the list beside the new one, so both carry this finger id
        // until EndFrame.
        t->phase = TouchPhase::Canceled;
    }
    s.touches.push_back(Touch{fingerId, p, Vec2(0.0f), TouchPhase::Began});
    s.touchFrameStart.push_back(p);
}

void Input::MoveTouch(int fingerId, Vec2 p) {
    Touch* t = FindLive(fingerId);
    if (!t) return;
    t->position = p;
    // Measured from the frame's start, not from the last move: a touch starting at x 10 and moved
    // to 14, then 20, reports 10 rather than 6.
    t->deltaPosition = p - S().touchFrameStart[IndexOf(t)];
    // A finger that lands and moves in the same frame stays Began, so readers do not miss its
    // start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::EndTouch(int fingerId, Vec2 p, bool canceled) {
    Touch* t = FindLive(fingerId);
    if (!t) return;
    t->position = p;
    t->deltaPosition = p - S().touchFrameStart[IndexOf(t)];
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::EndFrame() {
    State& s = S();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    std::vector<Touch> kept;
    for (Touch t : s.touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
        kept.push_back(t);
    }
    s.touches = std::move(kept);
    // Rebuilt from the surviving touches, which lines the indices up again and makes the next
    // frame's deltas start here.
    s.touchFrameStart.clear();
    for (const Touch& t : s.touches) s.touchFrameStart.push_back(t.position);
}

void Input::ReleaseAll() {
    State& s = S();
    // Going through the setters latches an up edge for whatever was held and leaves the rest
    // alone.
    for (int b = 0; b < kMouseButtons; ++b) SetMouseButton(b, false);
    for (size_t i = 1; i < kKeys; ++i) SetKey(static_cast<KeyCode>(i), false);
    for (Touch& t : s.touches)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
