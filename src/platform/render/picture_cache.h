// Textures of generated pictures by sprite name, made on first use and kept for the run of
// the renderer. A name no one drew gets the rounded-rectangle picture.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/render/gl_texture.h"

namespace engine::render {

class PictureCache {
public:
    struct Entry {
        GLuint texture = 0;
        float aspect = 1.0f;  // width / height
        bool known = false;   // false: the stand-in for an unknown name
    };

    const Entry& Get(std::string_view name);
    size_t size() const { return entries_.size(); }

private:
    struct Slot {
        GlTexture texture;
        Entry entry;
    };
    std::map<std::string, Slot, std::less<>> entries_;
    Slot fallback_;
};

}  // namespace engine::render
