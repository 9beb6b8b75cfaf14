/*
 * Registers the references of one day entry by name; the entry has no behaviour here, and
 * DailyRewardListner::UpdateButtons fills it in.
 */
#include "menu/daily_reward_btn_listner.h"

#include "platform/core/reflection.h"
#include "platform/ui/text.h"

REFLECT(DailyRewardBtnListner) {
    r.Field("claimedImg", &DailyRewardBtnListner::claimedImg);
    r.Field("claimNowObj", &DailyRewardBtnListner::claimNowObj);
    r.Field("statusTxt", &DailyRewardBtnListner::statusTxt);
    r.Field("coinsTxt", &DailyRewardBtnListner::coinsTxt);
    r.Field("Day", &DailyRewardBtnListner::Day);
}
