// A second in-level pause panel with Home, Restart and Close. Unlike the settings panel it
// plays no clicks, leaves the audio alone, and Restart reloads the level scene it is in.
#pragma once

#include "platform/core/component.h"

class GamePuased : public engine::Component {
    COMPONENT(GamePuased)
public:
    void Handle_CloseBtn();
    void GoToHome();
    void RestartGame();
};
