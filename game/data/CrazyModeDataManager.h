/*
 * Supplies the table name and row binding with which the inherited code loads
 * "package_data_prototype/P_CrazyMode" and indexes its rows by pid.
 */
#pragma once
// The crazy-level table, "P_CrazyMode", by pid.
#include <string>

#include "game/data/KeyedDataManager.h"
#include "game/data/P_CrazyModeData.h"

class CrazyModeDataManager final : public KeyedDataManager<P_CrazyModeData> {
public:
    std::string GetNdbName() const override { return "P_CrazyMode"; }
    const excel2db_read::excel2db::BeanType<P_CrazyModeData>& GetBeanType() const override { return P_CrazyModeData::beanType(); }
};
