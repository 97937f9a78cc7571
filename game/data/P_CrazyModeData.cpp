/*
 * Pairs the setter names of a crazy level row with the members they call, so that code holding a
 * name as text can fill the matching field.
 */
#include "game/data/P_CrazyModeData.h"

// The static is built on the first call; later calls return the same object.
const excel2db_read::excel2db::BeanType<P_CrazyModeData>& P_CrazyModeData::beanType() {
    static const excel2db_read::excel2db::BeanType<P_CrazyModeData> type("P_CrazyModeData", {
        {"SetPid", &P_CrazyModeData::SetPid},
        {"SetTargetScore", &P_CrazyModeData::SetTargetScore},
        {"SetTargetBonus", &P_CrazyModeData::SetTargetBonus},
        {"SetTargeCombo", &P_CrazyModeData::SetTargeCombo},
        {"SetTargetTickets", &P_CrazyModeData::SetTargetTickets},
        {"SetTargetExtraBall", &P_CrazyModeData::SetTargetExtraBall},
        {"SetDocument", &P_CrazyModeData::SetDocument},
    });
    return type;
}
