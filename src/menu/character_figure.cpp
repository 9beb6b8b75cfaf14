/*
 * Builds a character out of simple coloured shapes. LookOf picks the colours and hair style from a
 * catalogue entry, and CharacterFigure turns that look and a pose into a list of parts, laid out
 * from back to front. The hair style is examined twice, once before the head is added and once
 * after it, because some hair belongs behind the face and some headgear in front of it.
 */
#include "menu/character_figure.h"

namespace showcase {

using catalogue::Hair;
using engine::Shape;
using engine::Vec3;

// Swaps only body and accent: a red body with a blue accent becomes a blue body with a red accent,
// while head and hair stay the same.
FigureLook LookOf(const catalogue::Character& c, bool alternate) {
    // The alternate look swaps the clothes' colours.
    if (alternate) return {c.accent, c.head, c.body, c.hair, c.hairStyle};
    return {c.body, c.head, c.accent, c.hair, c.hairStyle};
}

std::vector<FigurePart> CharacterFigure(const FigureLook& look, Pose pose) {
    const engine::Color eyes{0.08f, 0.08f, 0.1f, 1.0f};
    // Degrees about z, applied as -arm on the left and +arm on the right, so the arms mirror each
    // other: -10 and 10 standing, -160 and 160 cheering.
    const float arm = pose == Pose::Cheering ? 160.0f : 10.0f;
    std::vector<FigurePart> parts = {
        {"Legs", Shape::Box, {0.45f, 0.8f, 0.3f}, {0, 0.4f, 0}, Vec3(0.0f), look.accent},
        {"Torso", Shape::Capsule, {0.6f, 0.9f, 0.4f}, {0, 1.2f, 0}, Vec3(0.0f), look.body},
    };
    // Hair sits behind the head, so the face stays clear; headgear over it.
    switch (look.hairStyle) {
        case Hair::Short:
            parts.push_back({"Hair", Shape::Sphere, Vec3(0.41f), {0, 1.9f, -0.04f}, Vec3(0.0f), look.hair});
            break;
        case Hair::Long:
            // The back panel goes in before the sphere because it lies further back, at z -0.14
            // against -0.04.
            parts.push_back({"HairBack", Shape::Box, {0.42f, 0.5f, 0.12f}, {0, 1.7f, -0.14f}, Vec3(0.0f), look.hair});
            parts.push_back({"Hair", Shape::Sphere, Vec3(0.42f), {0, 1.9f, -0.04f}, Vec3(0.0f), look.hair});
            break;
        case Hair::Helmet:
            parts.push_back({"Helmet", Shape::Sphere, {0.47f, 0.32f, 0.47f}, {0, 2.0f, -0.03f}, Vec3(0.0f), look.hair});
            break;
        // Cap and Mohawk add nothing here; their parts follow the head in the second switch.
        // Helmet has a part in both.
        default: break;
    }
    parts.push_back({"Head", Shape::Sphere, Vec3(0.38f), {0, 1.85f, 0}, Vec3(0.0f), look.head});
    parts.push_back({"EyeL", Shape::Sphere, Vec3(0.065f), {-0.075f, 1.87f, 0.165f}, Vec3(0.0f), eyes});
    parts.push_back({"EyeR", Shape::Sphere, Vec3(0.065f), {0.075f, 1.87f, 0.165f}, Vec3(0.0f), eyes});
    switch (look.hairStyle) {
        case Hair::Cap:
            parts.push_back({"Cap", Shape::Sphere, {0.42f, 0.24f, 0.42f}, {0, 2.02f, -0.01f}, Vec3(0.0f), look.hair});
            parts.push_back({"Brim", Shape::Box, {0.34f, 0.035f, 0.22f}, {0, 1.94f, 0.15f}, Vec3(0.0f), look.hair});
            break;
        case Hair::Helmet:
            parts.push_back(
                {"HelmetRim", Shape::Cylinder, {0.47f, 0.04f, 0.47f}, {0, 1.965f, 0}, Vec3(0.0f), look.hair});
            break;
        case Hair::Mohawk:
            parts.push_back({"Mohawk", Shape::Box, {0.07f, 0.18f, 0.34f}, {0, 2.08f, -0.02f}, Vec3(0.0f), look.hair});
            break;
        default: break;
    }
    parts.push_back({"ArmL", Shape::Capsule, {0.16f, 0.7f, 0.16f}, {-0.42f, 1.25f, 0}, {0, 0, -arm}, look.body});
    parts.push_back({"ArmR", Shape::Capsule, {0.16f, 0.7f, 0.16f}, {0.42f, 1.25f, 0}, {0, 0, arm}, look.body});
    return parts;
}

}  // namespace showcase
