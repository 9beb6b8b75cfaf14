// A character's figure as a list of parts: the one description of how a character looks.
// Its models (menu/showcase_models.h) are built from these parts and its portrait is drawn
// from them (scenes/game_pictures.cpp), so a portrait always shows its model.
#pragma once

#include <vector>

#include "platform/core/renderers.h"
#include "platform/core/transform.h"
#include "profile/game_catalogue.h"

namespace showcase {

// One shape of the figure, feet at the origin and facing +z.
struct FigurePart {
    const char* name;
    engine::Shape shape;
    engine::Vec3 size;
    engine::Vec3 at;     // its centre
    engine::Vec3 euler;  // degrees
    engine::Color color;
};

enum class Pose { Standing, Cheering };

// The colours a figure wears.
struct FigureLook {
    engine::Color body, head, accent, hair;
    catalogue::Hair hairStyle;
};

// The character's look; `alternate` is the second look of a character that has two.
FigureLook LookOf(const catalogue::Character& character, bool alternate = false);

// Back to front within the same depth: parts later in the list lie over earlier ones.
std::vector<FigurePart> CharacterFigure(const FigureLook& look, Pose pose = Pose::Standing);

}  // namespace showcase
