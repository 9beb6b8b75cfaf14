/*
 * Turns a sprite name into a GL texture on first request and serves the stored entry afterwards.
 * Undrawable names share one fallback texture, made once; the miss itself is not stored, so a name
 * registered later is picked up then.
 */
#include "platform/render/picture_cache.h"

#include "platform/render/sprite_art.h"

namespace engine::render {

const PictureCache::Entry& PictureCache::Get(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second.entry;
    if (auto pic = SpriteArt::Draw(name)) {
        Slot slot;
        slot.texture = GlTexture::FromPicture(*pic);
        slot.entry = {slot.texture.id(), static_cast<float>(pic->width) / static_cast<float>(pic->height), true};
        return entries_.emplace(std::string(name), std::move(slot)).first->second.entry;
    }
    if (!fallback_.texture) {
        const Picture pic = SpriteArt::RoundedRect();
        fallback_.texture = GlTexture::FromPicture(pic);
        fallback_.entry = {fallback_.texture.id(), 1.0f, false};
    }
    return fallback_.entry;
}

}  // namespace engine::render
