// The small display components: drag to turn, spin, facing the camera, the skin material,
// the alternate mesh, the grid's unlock look and its one-time preview scroll.
#include <cmath>

#include "menu/change_material.h"
#include "menu/character_selection.h"
#include "menu/character_selection_listner.h"
#include "menu/image_rotate_to_camera.h"
#include "menu/player_selection_manager.h"
#include "menu/rotate_gun.h"
#include "menu/rotate_object.h"
#include "menu/showcase_models.h"
#include "menu/weapon_variant.h"
#include "menu_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/physics/collider.h"
#include "platform/ui/scrollbar.h"
#include "profile/game_catalogue.h"

namespace menu_test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Most of these tests build a few bare objects in the world and do not load the menu scene. The
// components under test then meet only what the test has made.
class Showcase : public MenuTest {
protected:
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) { return world.CreateObject(name, parent); }
    float Yaw(GameObject* o) const { return o->transform.eulerAngles().y; }
};

// Angles come back from quaternions in 0..360.
float Wrapped(float degrees) {
    // fmod keeps the sign of its first argument, so -90 stays -90 and needs the added turn to
    // become 270, while 370 simply becomes 10.
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

TEST_F(Showcase, DraggingTurnsTheGunByTheDistanceFromWhereTheDragBegan) {
    GameObject* cam = Make("Cam");
    // RotateGun is not handed a camera, so the scene needs one that is marked as the main camera.
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    GameObject* gun = Make("Gun");
    gun->transform.SetPosition({0, 0, 5});
    gun->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    GameObject* hint = Make("Hint");
    auto* turn = Make("Turner")->AddComponent<RotateGun>();
    turn->gunObjec = gun;
    turn->rotateToViewObject = hint;
    world.RunFrames(2);  // the collider joins the physics world

    // The press and the move are in separate frames, so the starting point is recorded before the
    // pointer travels. The button is still down on return, and the caller releases it.
    auto drag = [&](float fromX, float toX) {
        engine::Input::SetMousePosition({fromX, 360});
        engine::Input::SetMouseButton(0, true);
        world.RunFrames(1);
        engine::Input::SetMousePosition({toX, 360});
        world.RunFrames(1);
    };
    drag(640, 730);
    EXPECT_TRUE(turn->isRotating);
    EXPECT_FALSE(hint->activeSelf());
    // The pointer went 90 pixels to the right, from 640 to 730. One pixel is one degree in the
    // opposite direction, which gives -90, read back as 270.
    EXPECT_NEAR(Wrapped(Yaw(gun)), 270.0f, 0.01f);  // -90
    engine::Input::SetMouseButton(0, false);
    world.RunFrames(1);
    EXPECT_FALSE(turn->isRotating);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_NEAR(Wrapped(Yaw(gun)), 270.0f, 0.01f);  // released: it keeps the angle

    // The next press starts again from 0, at once.
    engine::Input::SetMousePosition({700, 360});
    // The pointer has not moved since this press, so the distance is 0 and so is the angle. The
    // old -90 is dropped and not added to.
    engine::Input::SetMouseButton(0, true);
    world.RunFrames(1);
    EXPECT_NEAR(Wrapped(Yaw(gun)), 0.0f, 0.01f);
    // 670 - 700 is -30 pixels, which turns the gun by +30 degrees.
    engine::Input::SetMousePosition({670, 360});
    world.RunFrames(1);
    EXPECT_NEAR(Wrapped(Yaw(gun)), 30.0f, 0.01f);
    engine::Input::SetMouseButton(0, false);
    world.RunFrames(1);

    // A press that meets no collider turns nothing.
    engine::Input::SetMousePosition({20, 20});
    // The corner of the screen lies outside the gun's box. The later move of 280 pixels must leave
    // the gun at 30 degrees, because only a press that hit the collider begins a drag.
    engine::Input::SetMouseButton(0, true);
    world.RunFrames(1);
    engine::Input::SetMousePosition({300, 20});
    world.RunFrames(1);
    EXPECT_FALSE(turn->isRotating);
    EXPECT_NEAR(Wrapped(Yaw(gun)), 30.0f, 0.01f);
}

TEST_F(Showcase, ASpinIsSoManyDegreesPerFrame) {
    auto* spin = Make("Pedestal")->AddComponent<RotateObject>();
    spin->axisName = "y";
    spin->speed = 2.0f;
    // At 64 frames a second, 60 frames still turn 120 degrees: the turn ignores frame time.
    world.RunFrames(1);  // Start
    // The starting angle is taken after the first frame, so it does not matter whether that frame
    // already turned the object.
    const float before = Yaw(spin->gameObject());
    world.RunFrames(60);
    // 60 frames of 2 degrees make 120. The difference is wrapped because the angle may pass 360 on
    // the way.
    EXPECT_NEAR(Wrapped(Yaw(spin->gameObject()) - before), 120.0f, 0.05f);
}

TEST_F(Showcase, TheSpinsAnimationStartsThreeQuartersOfASecondLater) {
    GameObject* o = Make("Decoration");
    auto* anim = o->AddComponent<RotateObject>();  // any component stands in for the animation
    // It starts disabled, so only the spin component can have enabled it later.
    anim->SetEnabled(false);
    auto* spin = o->AddComponent<RotateObject>();
    spin->anim = anim;
    // 0.7 s is just short of the 0.75 s delay, and the further 0.1 s goes past it.
    world.RunFor(0.7);
    EXPECT_FALSE(anim->enabled());
    world.RunFor(0.1);
    EXPECT_TRUE(anim->enabled());
}

TEST_F(Showcase, APictureFacesTheWayTheCameraLooks) {
    GameObject* cam = Make("Cam");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    // Pitch and yaw are both set, so a picture that followed only one of them would fail.
    cam->transform.SetRotation(engine::EulerToQuat({20, 35, 0}));
    GameObject* sign = Make("Sign");
    sign->AddComponent<Image_Rotate_To_camera>();
    world.RunFrames(1);
    // The picture takes over the camera's direction and does not aim at the camera's position, so
    // the two forward vectors must agree.
    const Vec3 f = sign->transform.forward(), cf = cam->transform.forward();
    EXPECT_NEAR(f.x, cf.x, 1e-4f);
    EXPECT_NEAR(f.y, cf.y, 1e-4f);
    EXPECT_NEAR(f.z, cf.z, 1e-4f);
    // The test never assigned Cam, so the component found the camera by itself.
    EXPECT_EQ(sign->GetComponent<Image_Rotate_To_camera>()->Cam.get(), cam);
}

TEST_F(Showcase, ASkinGunWearsItsSkinOnlyOnceTheSkinIsUnlocked) {
    for (int flag : {0, 1}) {
        // The flag is stored before the model is built, and each round builds a new one, so the
        // locked model has no effect on the unlocked one.
        SetInt("gun7skin", flag);
        GameObject* model = showcase::BuildGunModel(7);
        const engine::Color skin = catalogue::GunAt(7).skinColor;
        // The comparison works in both directions: with flag 0 no renderer found may have the skin
        // colour, with flag 1 each one must.
        for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>())
            EXPECT_EQ(r->material.color == skin, flag == 1) << r->gameObject()->name;
    }
}

TEST_F(Showcase, TheLastHeroChangesIntoItsOtherLookASecondAfterAppearing) {
    // Both rounds build the model of hero 7, but only the first has hero 7 selected. The second
    // shows that the change depends on the stored selection and not on the model.
    for (int player : {7, 6}) {
        SetInt("selectedPlayer", player);
        GameObject* model = showcase::BuildCharacterModel(7);
        // The looks are checked at 0.9 s and again at 1.1 s, on either side of the one-second
        // delay.
        world.RunFor(0.9);
        EXPECT_TRUE(model->Find("Skin1")->activeSelf());
        world.RunFor(0.2);
        EXPECT_EQ(model->Find("Skin1")->activeSelf(), player != 7);
        EXPECT_EQ(model->Find("Skin2")->activeSelf(), player == 7);
    }
}

// The pair holds the stored count and the number of entries that must be open.
class GridUnlock : public Showcase, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GridUnlock, OpensTheEntriesUpToTheStoredCount) {
    SetInt("CharactersUnlocked", GetParam().first);
    GameObject* grid = Make("Grid");
    // The grid stays inactive while its lists are filled, because activating it is what applies
    // the looks. An active grid would have met empty lists.
    grid->SetActive(false);
    auto* looks = grid->AddComponent<CharacterSelection>();
    for (int c = 0; c < 8; ++c) {
        looks->LockedCharacters.push_back(Make("Locked" + std::to_string(c), grid));
        GameObject* open = Make("Unlocked" + std::to_string(c), grid);
        open->SetActive(false);
        looks->UnlockedCharacters.push_back(open);
    }
    grid->SetActive(true);
    for (int c = 0; c < 8; ++c) {
        // The stored number is the highest open index, not a quantity: 2 opens entries 0, 1 and 2,
        // and -1 opens none.
        const bool open = c < GetParam().second;
        EXPECT_EQ(looks->UnlockedCharacters[static_cast<size_t>(c)]->activeSelf(), open) << c;
        EXPECT_EQ(looks->LockedCharacters[static_cast<size_t>(c)]->activeSelf(), !open) << c;
    }
}

// Stored count -> entries opened; a count past the grid opens all and nothing breaks.
INSTANTIATE_TEST_SUITE_P(, GridUnlock,
                         ::testing::Values(std::pair{0, 1}, std::pair{2, 3}, std::pair{-1, 0}, std::pair{20, 8}));

TEST_F(Showcase, TheHeroListPreviewsOnceDownAndBackUp) {
    engine::Scrollbar* bar = nullptr;
    CharacterSelectionListner* preview = nullptr;
    {
        engine::World::BuildScope scope(world);
        GameObject* barObject = Make("ScrollBar");
        bar = barObject->AddComponent<engine::Scrollbar>();
        // The bar starts halfway, so reaching either end must be the work of the preview.
        bar->SetValueWithoutNotify(0.5f);
        preview = Make("List")->AddComponent<CharacterSelectionListner>();
        preview->ScrollBarVertical = barObject;
        preview->previewSpeed = 1.0f;
    }
    world.RunFrames(1);
    // Only the bar's object was assigned, so the preview has to find the Scrollbar component on
    // it.
    ASSERT_TRUE(preview->scrollBar);

    float lowest = 1.0f;
    // 64 frames are one second of test time. The limit makes a preview that never reaches the
    // bottom fail instead of looping forever.
    for (int i = 0; i < 64 && !preview->stopPreviewMinus; ++i) {
        world.RunFrames(1);
        // The lowest value is kept along the way, because the bar may be rising again by the time
        // the flag is seen.
        lowest = std::min(lowest, bar->value());
    }
    EXPECT_TRUE(preview->stopPreviewMinus);
    EXPECT_LT(lowest, 0.02f);
    world.RunFor(1.2);
    EXPECT_TRUE(preview->stopPreviewPlus);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    world.RunFor(1.0);  // and it stays put
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

TEST_F(Showcase, TheMenuShowsOnlyTheSelectedHerosModelAndTheShownGunsModel) {
    EnterMenu();
    // No frame runs after the two calls, so the models are switched within them. Neither item was
    // given to this profile, since showing a model does not require owning it.
    menu()->SelectWeapon(4);
    menu()->SelectCharacter(5);
    for (int g = 0; g < 10; ++g) EXPECT_EQ(menu()->weapons[static_cast<size_t>(g)]->activeSelf(), g == 4);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(menu()->MenuCharacter[static_cast<size_t>(c)]->activeSelf(), c == 5);
    EXPECT_TRUE(Find("MainCamera")->CompareTag("MainCamera"));
}

class PlayerLooks : public Showcase {
protected:
    // selectedPlayer must be stored before this call, because the choice is applied as soon as the
    // objects are built and the tests run no frame afterwards.
    void BuildLevel() {
        engine::World::BuildScope scope(world);
        player = Make("Player");
        Make("Weapons", player);  // the player's own first child until the model arrives
        animator = player->AddComponent<engine::Animator>();
        victory = Make("VictorySpot");
        selection = showcase::AddPlayerSelection(Make("Characters"), player, victory, animator);
        // The rigs are added after the selection component, which works because the build scope
        // holds back its start until the scope ends. Each hero gets a separate rig, so comparing
        // pointers tells which one was used.
        for (int c = 0; c < 8; ++c) {
            auto rig = std::make_shared<engine::AnimatorController>();
            rigs.push_back(rig);
            selection->avatars.push_back(rig);
        }
    }
    GameObject* player = nullptr;
    GameObject* victory = nullptr;
    engine::Animator* animator = nullptr;
    PlayerSelectionManager* selection = nullptr;
    std::vector<std::shared_ptr<engine::AnimatorController>> rigs;
};

TEST_F(PlayerLooks, TheSelectedCharactersModelAndRigGoToThePlayer) {
    SetInt("selectedPlayer", 3);
    BuildLevel();
    EXPECT_EQ(PlayerSelectionManager::instance.get(), selection);
    EXPECT_EQ(selection->playerNumber, 3);
    GameObject* model = selection->realPlayerObjects[3].get();
    EXPECT_EQ(model->parent(), player);
    // The model is moved in as the first child, which pushes the existing Weapons object to index
    // 1.
    EXPECT_EQ(player->child(0), model);
    EXPECT_EQ(player->child(1)->name, "Weapons");
    EXPECT_TRUE(model->activeInHierarchy());
    EXPECT_EQ(animator->controller, rigs[3]);
    for (int c = 0; c < 8; ++c) {
        if (c != 3) {
            EXPECT_FALSE(selection->realPlayerObjects[static_cast<size_t>(c)]->activeInHierarchy()) << c;
        }
        // The victory models are moved to their own spot and all stay off, the selected hero's
        // included.
        EXPECT_FALSE(selection->victoryObjects[static_cast<size_t>(c)]->activeSelf()) << c;
        EXPECT_EQ(selection->victoryObjects[static_cast<size_t>(c)]->parent(), victory);
    }
}

TEST_F(PlayerLooks, ACharacterNumberPastTheModelsLeavesThePlayerAsBuilt) {
    // The valid numbers are 0 to 7. With 12 no model is moved in, so Weapons remains the only
    // child, the animator gets no rig, and the problem is logged.
    SetInt("selectedPlayer", 12);
    BuildLevel();
    EXPECT_EQ(player->childCount(), 1u);
    EXPECT_FALSE(animator->controller);
    EXPECT_TRUE(world.log.Contains("no model for character 12"));
}

}  // namespace
}  // namespace menu_test
