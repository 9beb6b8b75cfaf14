// The game's sounds, made in code so the game ships no sound files: short effects, spoken
// praise made of vowel-like formant sweeps, jingles, gunshots and two music loops. Each clip
// is made the first time it is asked for and kept; the same name gives the same samples on
// every run.
#pragma once

#include <array>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace engine {

class ClipSynth {
public:
    static constexpr int kSampleRate = 22050;

    static constexpr std::array<std::string_view, 27> kNames = {
        "click",         "coin",           "punch",           "knife",         "popup",
        "headshot",      "roar",           "monster_attack",  "monster_death", "alert",
        "voice_perfect", "voice_amazing",  "voice_fantastic", "voice_diecat",  "player_die",
        "victory",       "fail",           "spin_wheel",      "elephant",      "gun_pistol",
        "gun_rifle",     "gun_shotgun",    "gun_sniper",      "gun_rocket",    "footstep",
        "music_menu",    "music_gameplay",
    };

    // The clip of that name (one of kNames), or null for any other name. Safe from any thread.
    static AudioClipPtr Get(std::string_view name);
    // The shot of a gun type: 0 pistol, 1 rifle, 2 shotgun, 3 sniper rifle, 4 rocket launcher;
    // other values wrap onto these (skins share their base gun's sound).
    static AudioClipPtr Gunshot(int weaponType);
};

}  // namespace engine
