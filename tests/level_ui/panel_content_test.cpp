// What the level panels put on the canvas: every button bound to an operation that exists,
// every reference the panel controller needs, and the widgets the level writes into by name.
#include <string>

#include "level_ui/ui_manager.h"
#include "panels_fixture.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/button.h"
#include "profile/game_catalogue.h"

namespace panels_test {
namespace {

TEST_F(PanelsTest, EveryButtonOfEveryPanelIsBoundToARegisteredOperationOfItsTarget) {
    LoadLevel();
    int buttons = 0;
    for (engine::GameObject* o : w.Objects()) {
        auto* button = o->GetComponent<engine::Button>();
        if (!button) continue;
        ++buttons;
        ASSERT_FALSE(button->onClick.bindings().empty()) << o->path();
        for (const auto& binding : button->onClick.bindings()) {
            ASSERT_TRUE(binding.target) << o->path();
            const engine::TypeInfo* type = engine::Reflection::Find(binding.target->TypeName());
            ASSERT_NE(type, nullptr) << o->path();
            const engine::OpInfo* op = type->op(binding.op);
            ASSERT_NE(op, nullptr) << o->path() << " -> " << binding.op;
            EXPECT_EQ(op->takesArgument, !binding.arg.isNull()) << o->path();
        }
    }
    // Settings, pause, three boosts, revive and restart, claim and decline, multiply, stop, home
    // and next, three trial guns and a decline, claim and decline of the special offer.
    EXPECT_EQ(buttons, 19);

    UI_Manager* ui = UI_Manager::instance.get();
    ASSERT_NE(ui, nullptr);
    for (const auto* ref : {&ui->LoadingPanel, &ui->failPanel, &ui->AimCanvas, &ui->BossPanel, &ui->TrialpopUp,
                            &ui->SpecialOfferPanel, &ui->timeAd})
        EXPECT_TRUE(*ref);
    EXPECT_TRUE(ui->loadingBar && ui->loadingText && ui->DieStateText && ui->RemainingCoinBox && ui->timeAdText &&
                ui->BossNameText && ui->tp);
    EXPECT_TRUE(ui->settingsPanel);
    EXPECT_EQ(ui->BossImgs.size(), 3u);
    EXPECT_EQ(ui->NewGunSkins.size(), static_cast<size_t>(catalogue::GunCount())) << "one icon per gun";
    // The player's death is what starts the fail sequence.
    const auto& death = ui->tp->onDeath.bindings();
    ASSERT_EQ(death.size(), 1u);
    EXPECT_EQ(death[0].target.get(), ui);
    EXPECT_EQ(death[0].op, "OnFailPanel");
}

TEST_F(PanelsTest, TheKillAnnouncementsPraiseInTheDeathSoundsOrderAndEntryFourIsTheHeadShot) {
    LoadLevel();
    const Json texts = Get("UI_Manager.DeathText");
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[4], "HEAD SHOT!");
    EXPECT_EQ(Get("UI_Manager.minRange"), 0);
    EXPECT_EQ(Get("UI_Manager.MaxRange"), 4);  // the random praise never draws the head shot
    EXPECT_EQ(TextOf("UI_Manager.DieStateText"), "");
}

TEST_F(PanelsTest, TheLetterCounterShowsTheLettersLeftAndStartsEveryLevelAtFive) {
    Do("set Constant.RemainingCoinBoxCounter 2");
    LoadLevel();
    EXPECT_EQ(Get("Constant.RemainingCoinBoxCounter"), 5);
    Do("set Constant.RemainingCoinBoxCounter 3");
    Do("call UI_Manager.UpdateText");
    EXPECT_EQ(TextOf("UI_Manager.RemainingCoinBox"), "3");
}

TEST_F(PanelsTest, ABossLevelIntroducesItsBossOnThePanelsPortraitAndName) {
    Do("prefs set int selectedLevel 2");
    LoadLevel();
    EXPECT_FALSE(Shown("UI_Manager.BossPanel"));
    Do("call NPCSpawner.InstantiateBoss");
    Do("step 8.1");
    EXPECT_TRUE(Shown("UI_Manager.BossPanel"));
    const Json portraits = Get("UI_Manager.BossImgs");
    EXPECT_TRUE(portraits[0]["active"].get<bool>());
    EXPECT_FALSE(portraits[1]["active"].get<bool>());
    EXPECT_FALSE(portraits[2]["active"].get<bool>());
    EXPECT_EQ(TextOf("UI_Manager.BossNameText"), "Fish BOSS");
}

TEST_F(PanelsTest, TheFirstLevelPanelsOfALoadAreTheSharedInstanceAndANewLoadReplacesThem) {
    LoadLevel();
    ASSERT_NE(UI_Manager::instance.get(), nullptr);
    const uint64_t first = UI_Manager::instance->instanceId();
    LoadLevel();
    ASSERT_NE(UI_Manager::instance.get(), nullptr);
    EXPECT_NE(UI_Manager::instance->instanceId(), first);
    EXPECT_EQ(Do("count UI_Manager")["count"], 1);
}

}  // namespace
}  // namespace panels_test
