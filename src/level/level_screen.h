// What the level shows on the panels above it: the kill announcements, the boss introduction,
// the letter counter and the weapon slot's icons while a gun skin is in use. The level panels
// implement it and their builder connects them; while none are connected the level plays on
// and shows none of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/link.h"

class LevelScreen {
public:
    static engine::Link<LevelScreen> panels;

    // The announcements a kill draws from at random: indices first..end, end excluded.
    struct AnnouncementRange {
        int32_t first = 0;
        int32_t end = 0;
    };
    virtual AnnouncementRange RandomAnnouncements() const = 0;
    // Shows announcement `index`; an index outside the list shows nothing.
    virtual void Announce(int32_t index) = 0;
    // Clears the announcement `seconds` from now, on a delayed call of the panels' own, so it
    // clears also when what announced it is gone by then.
    virtual void ClearAnnouncementAfter(float seconds) = 0;

    // Shows the boss panel, with boss `portrait`'s picture and `name` when portrait >= 0.
    virtual void IntroduceBoss(int32_t portrait, std::string_view name) = 0;

    // Shows the letters still to pick up.
    virtual void UpdateText() = 0;

    // The weapon slot's icon while gun skin `skin` is in use; none without a picture for it.
    virtual std::optional<std::string> GunSkinIcon(int32_t skin) const = 0;

protected:
    ~LevelScreen() = default;
};
