// The achievements panel: three lifetime counters (kills, levels, letters) each unlock one
// reward at a threshold, collected once. The button captions ("Locked", "Collect",
// "Collected") are the state the collect buttons and the menu's mark read back.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class AchievementsHandler : public engine::Component {
    COMPONENT(AchievementsHandler)
public:
    engine::Handle<engine::Button> KillsBtn, LevelBtn, CollectLetterBtn;  // caption in a child text
    engine::Handle<engine::Text> KillsResultText, LevelResultText, CollectLetterResultText;
    engine::Handle<engine::Text> CoinText;
    engine::Handle<engine::Image> KillsFillBar, LevelFillBar, LettersFillBar;
    engine::Handle<engine::GameObject> CoinPanel;  // the last coin message

    void OnEnable() override;

    void AchievementsImageHandler();
    void AchievementsButtonHandler();
    void AchievementsProgressChecking();
    void UpdateCoins();
    void Collect_KillsBonus();
    void Collect_LevelsBonus();
    void Collect_lettersBonus();
    void OnPress_Back();

    // The caption of one of the three buttons: the first text on or below it.
    static std::string Caption(const engine::Handle<engine::Button>& button);

private:
    static void SetCaption(const engine::Handle<engine::Button>& button, const std::string& caption);
};
