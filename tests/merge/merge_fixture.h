// The merge scene on a test world: an in-memory profile, physics, navigation and input, the
// real "Merge" scene and a stand-in "Menu". Helpers press and drag heroes the way a player's
// pointer does (through the mouse state the board reads each frame).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "merge/box_filler.h"
#include "merge/merger_ai.h"
#include "merge/merger_controller.h"
#include "merge/merger_manager.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/merge_scene.h"
#include "scenes/scenes.h"
#include "support/test_world.h"

namespace merge_test {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vec2;
using engine::Vec3;

class MergeWorld : public testing_support::TestWorld {
public:
    // Without the stand-in, a test registers the real menu itself.
    explicit MergeWorld(bool menuStandIn = true) {
        engine::Input::Reset();
        PlayerPrefs::SetStore(store.get());
        AddSystem<engine::PhysicsSystem>(*this);
        engine::NavigationSystem::Of(*this);
        AddSystem<engine::InputSystem>();
        if (menuStandIn)
            RegisterScene({scenes::kMenuScene, 1, [] { engine::World::Current().CreateObject("MenuStandIn"); }, {}});
        RegisterScene({scenes::kMergeScene, 4, scenes::BuildMerge, scenes::PrepareMerge});
    }
    ~MergeWorld() {
        PlayerPrefs::SetStore(nullptr);
        engine::Input::Reset();
    }

    // The merge scene as a player opens it: built, then its first frame.
    void OpenMerge() {
        ASSERT_TRUE(ActivateNow(scenes::kMergeScene));
        RunFrames(1);
    }
    // A profile that has seen the mode before, at a hero level.
    void Returning(int32_t heroLevel, int32_t coins = 500) {
        PlayerPrefs::SetInt("MergerFirstTime", 1);
        PlayerPrefs::SetInt("coins", coins);
        PlayerPrefs::SetInt("hero_lvl", heroLevel);
        PlayerPrefs::SetInt("hero_generated_count", 1);
    }

    MergerManager* manager() const { return MergerManager::instance.get(); }
    std::vector<MergerController*> heroes() const { return FindObjectsOfType<MergerController>(); }
    std::vector<MergerAI*> enemies() const { return FindObjectsOfType<MergerAI>(); }
    GameObject* Cell(int index) const { return FindAny("Board/Cell" + std::to_string(index)); }
    BoxFiller* Box(int index) const { return Cell(index) ? Cell(index)->GetComponent<BoxFiller>() : nullptr; }
    bool Shown(const std::string& path) const {
        GameObject* o = FindAny(path);
        return o && o->activeInHierarchy();
    }
    int ShownBars() const {
        int n = 0;
        for (int i = 0; i < 10; ++i) n += Shown("MergeCanvas/TopBar/HeroLevel/LvlBar" + std::to_string(i)) ? 1 : 0;
        return n;
    }

    // The live hero standing on a board cell, or null.
    MergerController* HeroOn(int cell) const {
        for (MergerController* h : heroes())
            if (StandsOn(*h->gameObject(), *Cell(cell))) return h;
        return nullptr;
    }
    // A hero of the scene's template for `level` (1..6) placed on a board cell.
    MergerController* PlaceHero(int level, int cell) {
        const engine::Template* t[] = {&manager()->hero1, &manager()->hero2, &manager()->hero3,
                                       &manager()->hero4, &manager()->hero5, &manager()->hero6};
        GameObject* o = Instantiate(*t[level - 1], Cell(cell)->transform.position(), engine::Quat(1, 0, 0, 0));
        return o ? o->GetComponent<MergerController>() : nullptr;
    }

    // ---- the pointer, as the window feeds it
    static Vec2 CanvasPoint(const Vec3& world) {
        engine::Camera* cam = engine::Camera::main();
        const Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x * 1280.0f / cam->pixelWidth(), 720.0f - s.y * 720.0f / cam->pixelHeight()};
    }
    // Where the pointer must be for a held hero to stand over `ground` (the hero keeps its
    // offset from the pointer at the depth of its press).
    static Vec2 PointerFor(const MergerController& hero, const Vec3& ground) {
        engine::Camera* cam = engine::Camera::main();
        const Vec3 f = cam->transform().forward();
        const Vec3 c = cam->transform().position();
        const Vec3 want = ground - hero.offset;
        const float y = c.y + (hero.screenPoint.z - f.x * (want.x - c.x) - f.z * (want.z - c.z)) / f.y;
        return CanvasPoint({want.x, y, want.z});
    }
    void PointerDown(Vec2 p) {
        engine::Input::SetMousePosition(p);
        engine::Input::SetMouseButton(0, true);
        RunFrames(1);
    }
    void PointerMove(Vec2 p, int frames = 6) {
        engine::Input::SetMousePosition(p);
        RunFrames(frames);
    }
    void PointerUp() {
        engine::Input::SetMouseButton(0, false);
        RunFrames(1);
    }
    // Presses a hero's body and drags it over the ground points in turn (a few frames at
    // each, so the physics sees it there), then lets go over the last one.
    void Drag(MergerController* hero, const std::vector<Vec3>& path) {
        engine::Handle<MergerController> held(hero);
        PointerDown(CanvasPoint(hero->transform().position() + Vec3(0, 0.6f, 0)));
        ASSERT_TRUE(held && held->isDragging) << "the press reached the hero";
        for (const Vec3& p : path) PointerMove(PointerFor(*held, p));
        PointerUp();
    }

    // Steps until `done` holds or `seconds` of game time pass; true when it held.
    template <class Pred>
    bool RunUntil(double seconds, Pred done) {
        const double end = time().time + seconds;
        while (time().time < end) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
};

inline float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace merge_test
