// What a scene object looks like, as data: the renderer draws these, headless runs ignore
// them. Shapes stand in for models, so every object is drawn without asset files.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    static Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// A named look shared by renderers ("material/path_mat").
struct Material {
    std::string name;
    Color color;
    bool unlit = false;
    bool transparent = false;
};

enum class Shape { Box, Sphere, Capsule, Cylinder, Plane, Cone };

// A solid shape of unit size, scaled by the object's transform and `size`.
class MeshRenderer : public Component {
    COMPONENT(MeshRenderer)
public:
    Shape shape = Shape::Box;
    Vec3 size{1.0f};
    Vec3 offset{0.0f};
    Material material;
    bool castShadows = true;
};

// A flat picture facing the camera, by the name of a generated picture.
class SpriteRenderer : public Component {
    COMPONENT(SpriteRenderer)
public:
    std::string sprite;
    Color color;
    Vec2 size{1.0f, 1.0f};
    // Canvas units (of the 720-unit-high canvas); 0 for none. A marker seen up close keeps a
    // readable size instead of filling the view, and one kept clear of the centre never
    // hides the crosshair.
    float maxScreenSize = 0.0f;
    float clearOfCentre = 0.0f;
};

// A line through world points, such as the guide line to the mission start.
class LineRenderer : public Component {
    COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    float width = 0.2f;
    Material material;
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    size_t positionCount() const { return positions.size(); }
};

// Text floating in the world (names, health over a monster's head).
class WorldText : public Component {
    COMPONENT(WorldText)
public:
    std::string text;
    Color color;
    float size = 0.5f;
};

// A light; one directional light lights the level.
class Light : public Component {
    COMPONENT(Light)
public:
    Color color;
    float intensity = 1.0f;
};

}  // namespace engine
