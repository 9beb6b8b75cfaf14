// The pictures that scenes name (icons, gun silhouettes, portraits), generated on first use
// instead of loaded from files.
//
// Known names: coin, gem, lock, check, close (also cross), star, star_empty, arrow (pointing
// right; also arrow_right, arrow_left, arrow_up, arrow_down), exclamation, spinner, heart,
// play, video, gift, lootbox, wheel, bullet (also ammo), skull, lightning (also speed),
// damage, health, shield, pause, settings, home, sound_on, sound_off, music_on, music_off,
// circle, ring, crosshair, damage_edge, muzzle_flash, coin_pile, bullets, tick, flag, letter,
// letter_tile, switch_on, switch_off, light_on, light_off, wheel_rim, wheel_sector,
// wheel_pointer, stick_ring (the movement stick's base), stick_knob, frame_selected (a chosen
// card's border), glow, and the numbered family boss_N (monster portraits, any N; "boss" is boss_0).
// "icon_" + a name draws that name. Scene content registers pictures of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/picture.h"

namespace engine::render {

class SpriteArt {
public:
    // The picture of a known name; nothing for a name no one drew.
    static std::optional<Picture> Draw(std::string_view name);
    // What an image with an unknown name shows: a white rounded rectangle, tinted by the image.
    static Picture RoundedRect();
    // Adds (or replaces) a picture by name, for scene content of its own.
    static void Register(std::string name, std::function<Picture()> draw);
    // Every fixed name (numbered families by their first members), for tests and the inspector.
    static std::vector<std::string> Names();
};

}  // namespace engine::render
