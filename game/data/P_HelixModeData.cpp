/*
 * Pairs the three setter names of a helix level row with the members they call, in one list built
 * on first use.
 */
#include "game/data/P_HelixModeData.h"

const excel2db_read::excel2db::BeanType<P_HelixModeData>& P_HelixModeData::beanType() {
    static const excel2db_read::excel2db::BeanType<P_HelixModeData> type("P_HelixModeData", {
        {"SetPid", &P_HelixModeData::SetPid},
        {"SetLevelData", &P_HelixModeData::SetLevelData},
        {"SetDocument", &P_HelixModeData::SetDocument},
    });
    return type;
}
