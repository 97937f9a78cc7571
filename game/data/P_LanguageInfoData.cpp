/*
 * Lists the setters of an info row under their text names, so that a row can be filled by name.
 * The list mixes setters that take strings, 32-bit integers and floats.
 */
#include "game/data/P_LanguageInfoData.h"

// Built once, on the first call. Name and member pointer are separate, so a renamed setter keeps
// its old text until that is edited too.
const excel2db_read::excel2db::BeanType<P_LanguageInfoData>& P_LanguageInfoData::beanType() {
    static const excel2db_read::excel2db::BeanType<P_LanguageInfoData> type("P_LanguageInfoData", {
        {"SetPid", &P_LanguageInfoData::SetPid},
        {"SetValueC", &P_LanguageInfoData::SetValueC},
        {"SetValueE", &P_LanguageInfoData::SetValueE},
        {"SetBuyItemTickets", &P_LanguageInfoData::SetBuyItemTickets},
        {"SetLotteryReward", &P_LanguageInfoData::SetLotteryReward},
        {"SetLevelToActive", &P_LanguageInfoData::SetLevelToActive},
        {"SetChoujiangItemPersent", &P_LanguageInfoData::SetChoujiangItemPersent},
        {"SetChoujiangItemRewardCount", &P_LanguageInfoData::SetChoujiangItemRewardCount},
        {"SetChoujiangItemPersentBallAndScene", &P_LanguageInfoData::SetChoujiangItemPersentBallAndScene},
        {"SetSceneBuff", &P_LanguageInfoData::SetSceneBuff},
        {"SetBallBuff", &P_LanguageInfoData::SetBallBuff},
    });
    return type;
}
