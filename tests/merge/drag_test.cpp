// Heroes on the board under the player's pointer: moving, snapping back, merging, and the
// cells' bookkeeping.
#include <gtest/gtest.h>

#include "merge_fixture.h"

using namespace merge_test;

namespace {

// The first battle with a second hero bought: heroes on start cells 2 and 1.
struct TwoHeroes {
    MergeWorld w;
    // Handles instead of raw pointers, because a merge destroys both heroes and the tests then ask
    // a and b whether they still exist.
    engine::Handle<MergerController> a, b;
    TwoHeroes() {
        w.OpenMerge();
        EXPECT_TRUE(w.manager()->BuyHero());
        w.RunFrames(3);
        a = w.HeroOn(2);
        b = w.HeroOn(1);
        EXPECT_TRUE(a && b);
    }
    // plus shifts the point off the cell's centre, for releases that are inside a cell but beside
    // its hero.
    Vec3 At(int cell, Vec3 plus = Vec3(0.0f)) const { return w.Cell(cell)->transform.position() + plus; }
};

}  // namespace

TEST(MergeBoard, StandingHeroesMarkTheirCellsWithTheirName) {
    TwoHeroes t;
    for (int cell = 0; cell < 15; ++cell) {
        const bool held = cell == 1 || cell == 2;
        EXPECT_EQ(t.w.Box(cell)->isOccupied, held) << cell;
        EXPECT_EQ(t.w.Box(cell)->occupiedCharacter, held ? "Hero_1" : "") << cell;
    }
    EXPECT_EQ(t.a->boxes.size(), 15u);
    // temp is the cell the hero is standing in; a later test shows it empty for a hero that never
    // entered one.
    EXPECT_EQ(t.a->temp.get(), t.w.Cell(2));
}

TEST(MergeBoard, DraggingAHeroOntoAnEqualHeroItTouchedMergesThem) {
    TwoHeroes t;
    EXPECT_EQ(t.w.manager()->heroCount, 2);
    // b leaves cell 1 for the centre of cell 2, where a stands. Both handles must then be empty:
    // the result is a new object, not one of the two promoted.
    t.w.Drag(t.b.get(), {t.At(2)});
    EXPECT_FALSE(t.a);
    EXPECT_FALSE(t.b);
    ASSERT_EQ(t.w.heroes().size(), 1u);
    MergerController* merged = t.w.heroes()[0];
    EXPECT_EQ(merged->name, "Hero_2");
    EXPECT_EQ(merged->gameObject()->name, "Hero2");
    EXPECT_LT(Flat(merged->transform().position(), t.At(2)), 1e-4f);
    EXPECT_EQ(merged->currentHP, merged->initialHp);
    GameObject* burst = t.w.Find("MergeBurst");
    ASSERT_NE(burst, nullptr) << "the effect plays where they merged";
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_EQ(t.w.manager()->heroCount, 1) << "two heroes of the battle became one";

    // heroCount is already right when the drag ends, while the cells' marks are read only after
    // three more frames.
    t.w.RunFrames(3);
    EXPECT_EQ(t.w.Box(2)->occupiedCharacter, "Hero_2");
    EXPECT_FALSE(t.w.Box(1)->isOccupied);
    t.w.RunFor(1.0);
    EXPECT_EQ(t.w.Find("MergeBurst"), nullptr) << "gone after it played";
}

TEST(MergeBoard, AnEqualHeroNeverTouchedOnTheWayIsStoodBesideNotMerged) {
    TwoHeroes t;
    // Inside cell 2 but clear of its hero's body.
    t.w.Drag(t.b.get(), {t.At(2, {0.75f, 0.0f, 0.0f})});
    ASSERT_TRUE(t.a && t.b);
    EXPECT_FALSE(t.b->isDragging);
    // The release was 0.75 to the side of the centre, so a distance below 1e-4 proves a snap. Both
    // heroes now share cell 2, and nothing was destroyed.
    EXPECT_LT(Flat(t.b->transform().position(), t.At(2)), 1e-4f) << "placed on the cell";
    EXPECT_EQ(t.w.heroes().size(), 2u);
    EXPECT_EQ(t.w.manager()->heroCount, 2);
}

TEST(MergeBoard, ACellHeldByAnotherKindSendsTheHeroBackToWhereTheDragBegan) {
    TwoHeroes t;
    engine::Handle<MergerController> other(t.w.PlaceHero(2, 7));
    t.w.RunFrames(3);
    ASSERT_EQ(t.w.Box(7)->occupiedCharacter, "Hero_2");
    t.w.Drag(t.a.get(), {t.At(7)});
    ASSERT_TRUE(t.a && other);
    // A touch sets drop whatever the other hero's kind, so drop alone does not mean a merge will
    // follow.
    EXPECT_TRUE(t.a->drop) << "it touched the other hero";
    EXPECT_LT(Flat(t.a->transform().position(), t.At(2)), 1e-4f);
    EXPECT_LT(Flat(other->transform().position(), t.At(7)), 1e-4f);
    EXPECT_EQ(t.w.heroes().size(), 3u);
    t.w.RunFrames(3);
    EXPECT_EQ(t.w.Box(2)->occupiedCharacter, "Hero_1");
    EXPECT_EQ(t.w.Box(7)->occupiedCharacter, "Hero_2");
}

TEST(MergeBoard, ReleasedOffTheBoardTheHeroGoesToTheLastCellItPassed) {
    MergeWorld w;
    w.OpenMerge();
    w.RunFrames(3);
    engine::Handle<MergerController> hero(w.HeroOn(2));
    ASSERT_TRUE(hero);
    const Vec3 cell7 = w.Cell(7)->transform.position();
    // The second point lies off the board, so the release has no cell under it. The hero then goes
    // to cell 7, the last one passed, and not to cell 2 where the drag began.
    w.Drag(hero.get(), {cell7, {0.0f, 0.0f, -12.0f}});
    EXPECT_LT(Flat(hero->transform().position(), cell7), 1e-4f);
    EXPECT_FALSE(hero->highlightedBox->activeSelf());
    w.RunFrames(3);
    EXPECT_EQ(w.Box(7)->occupiedCharacter, "Hero_1");
    EXPECT_FALSE(w.Box(2)->isOccupied) << "only the cell left behind is free";
}

TEST(MergeBoard, AHeroThatNeverEnteredACellStaysWhereItIsLetGo) {
    MergeWorld w;
    w.OpenMerge();
    GameObject* o = w.Instantiate(w.manager()->hero1, {6.5f, 0.0f, -5.0f}, engine::Quat(1, 0, 0, 0));
    engine::Handle<MergerController> hero(o->GetComponent<MergerController>());
    w.RunFrames(3);
    ASSERT_FALSE(hero->temp);
    w.Drag(hero.get(), {{7.0f, 0.0f, -8.0f}});
    // Looser than the 1e-4 used for cells: this position comes from projecting the pointer and is
    // not snapped to a centre.
    EXPECT_LT(Flat(hero->transform().position(), {7.0f, 0.0f, -8.0f}), 0.01f);
    EXPECT_FLOAT_EQ(hero->transform().position().y, 0.0f) << "slides at the height it was pressed at";
}

TEST(MergeBoard, WhileDraggedTheHeroLooksHighlightedAndMarksNoCell) {
    TwoHeroes t;
    MergerController* h = t.a.get();
    auto* body = h->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    const engine::Color normal = body->material.color;
    // Pressed and moved by hand because Drag also lets go, and the checks below need the hero
    // still held.
    t.w.PointerDown(MergeWorld::CanvasPoint(h->transform().position() + Vec3(0, 0.6f, 0)));
    t.w.PointerMove(MergeWorld::PointerFor(*h, t.At(7)));
    EXPECT_TRUE(h->isDragging);
    EXPECT_TRUE(h->highlightedBox->activeSelf());
    EXPECT_EQ(body->material.color, h->highlightedMaterial.color);
    EXPECT_EQ(h->mr->material.color, h->highlightedMaterial.color);
    EXPECT_FALSE(t.w.Box(2)->isOccupied);
    EXPECT_FALSE(t.w.Box(7)->isOccupied) << "a held hero marks nothing";
    EXPECT_TRUE(t.w.Box(1)->isOccupied);
    t.w.PointerUp();
    EXPECT_EQ(body->material.color, normal);
    EXPECT_FALSE(h->highlightedBox->activeSelf());
}

TEST(MergeBoard, APressOnAWidgetNeverReachesTheHeroBeneath) {
    TwoHeroes t;
    t.w.FindAny("MergeCanvas/FailPanel")->SetActive(true);
    // The same point that picks up this hero in the other tests, so only the open panel can be
    // what stops the press.
    t.w.PointerDown(MergeWorld::CanvasPoint(t.a->transform().position() + Vec3(0, 0.6f, 0)));
    EXPECT_FALSE(t.a->isDragging);
    t.w.PointerUp();
}

// The merge takes the equal hero standing on the cell: a hero of another kind touched on the
// way stays, and heroes of the last level do not merge at all.
TEST(MergeBoard, OnlyTheEqualHeroOnTheCellIsMergedAway) {
    TwoHeroes t;
    engine::Handle<MergerController> other(t.w.PlaceHero(2, 7));
    t.w.RunFrames(3);
    // The release point is the one that led to no merge in the untouched case above. The
    // difference is the stop at cell 7: touching the Hero_2 there is enough for the merge with the
    // equal hero on cell 2.
    t.w.Drag(t.b.get(), {t.At(7), t.At(2, {0.75f, 0.0f, 0.0f})});
    EXPECT_TRUE(other) << "the touched hero of another kind stays";
    EXPECT_FALSE(t.a);
    EXPECT_FALSE(t.b);
    int level2 = 0;
    for (MergerController* h : t.w.heroes()) level2 += h->name == "Hero_2" ? 1 : 0;
    // One is the untouched hero on cell 7, the other the product of the merge.
    EXPECT_EQ(level2, 2);

    engine::Handle<MergerController> top1(t.w.PlaceHero(6, 10)), top2(t.w.PlaceHero(6, 11));
    t.w.RunFrames(3);
    t.w.Drag(top2.get(), {t.At(10)});
    EXPECT_TRUE(top1 && top2) << "nothing comes after the last level";
    // With no next level the equal heroes are not refused: top2 is stood beside top1 on cell 10
    // instead of going back to 11.
    EXPECT_LT(Flat(top2->transform().position(), t.At(10)), 1e-4f);
}
