/*
 * Checks which HUD markers are listed from a viewpoint, and that markers destroyed or switched off
 * leave the list.
 */
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/hud_marker/hud_marker.h"
#include "platform/hud_marker/hud_marker_system.h"

using namespace enemy_testing;

TEST(HudMarker, LiveMarkersAreListedInOrderWithinTheirRange) {
    LevelWorld w;
    Monster a = w.AddMonster({-10, 0, 12});
    Monster b = w.AddMonster({10, 0, 12});
    Monster c = w.AddMonster({0, 0, -15});
    auto* ma = a.object->AddComponent<HudMarker>();
    auto* mb = b.object->AddComponent<HudMarker>();
    auto* mc = c.object->AddComponent<HudMarker>();
    mb->icon = "boss";
    // Without the offset the distance is measured to the monster's feet, exactly 12 m from the
    // viewpoint.
    mb->offset = Vec3(0.0f);
    // The third monster is about 18 m away, past this limit.
    mc->maxDistance = 10.0f;
    auto* markers = HudMarkerSystem::Of(w);
    w.RunFrames(1);

    auto views = markers->Visible(Vec3(10, 0, 0));
    ASSERT_EQ(views.size(), 2u) << "the third is out of its range";
    // The first marker is some 23 m away and still precedes the nearer one, so the order is not by
    // distance.
    EXPECT_EQ(views[0].marker, ma);
    EXPECT_EQ(views[1].marker, mb);
    EXPECT_EQ(*views[1].icon, "boss");
    EXPECT_NEAR(views[1].distance, 12.0f, 0.05f);

    // The game's kill marker destroys the marker component at death.
    a.agent->onDeath.AddListener([&] { w.Destroy(ma); });
    a.agent->Damage(100);
    c.object->SetActive(false);
    w.RunFrames(1);
    EXPECT_EQ(markers->count(), 1u);
    EXPECT_EQ(markers->markers().front(), mb);
    c.object->SetActive(true);
    // Back in the count at once, with no frame run; the count ignores range.
    EXPECT_EQ(markers->count(), 2u);
}
