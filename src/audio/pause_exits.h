// Where the pause panels send the player when they leave a level. Both sit above this
// library: the ad manager shows the interstitial on the way out and the level panels load the
// next scene behind their loading panel. The scene builders connect them; while one is not
// connected (the menu's settings panel has no level panels) that step is skipped.
#pragma once

#include <string>

#include "platform/core/link.h"

// Shows a full-screen ad at a named placement, when one is ready.
class InterstitialPlacement {
public:
    static engine::Link<InterstitialPlacement> ads;

    virtual void ShowInterstitial(std::string placementName) = 0;

protected:
    ~InterstitialPlacement() = default;
};

// Loads a scene by name behind the loading panel.
class SceneLoading {
public:
    static engine::Link<SceneLoading> panels;

    virtual void LoadSceneAsync(std::string sceneName) = 0;

protected:
    ~SceneLoading() = default;
};
