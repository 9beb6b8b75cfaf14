// One day entry of the daily reward panel. It only holds its pictures and texts; the panel
// sets their look.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

class DailyRewardBtnListner : public engine::Component {
    COMPONENT(DailyRewardBtnListner)
public:
    engine::Handle<engine::GameObject> claimedImg;   // claimed mark
    engine::Handle<engine::GameObject> claimNowObj;  // highlight of the day that can be claimed now
    engine::Handle<engine::Text> statusTxt;          // "Claimed", "Claim" or "Locked"
    engine::Handle<engine::Text> coinsTxt;           // "500Coins"
    engine::Handle<engine::Text> Day;                // the day's label
};
