/*
 * Supplies the table name and row binding with which the inherited code loads
 * "package_data_prototype/P_HelixMode" and indexes its rows by pid.
 */
#pragma once
// The helix-level table, "P_HelixMode", by pid.
#include <string>

#include "game/data/KeyedDataManager.h"
#include "game/data/P_HelixModeData.h"

class HelixModeDataManager final : public KeyedDataManager<P_HelixModeData> {
public:
    std::string GetNdbName() const override { return "P_HelixMode"; }
    const excel2db_read::excel2db::BeanType<P_HelixModeData>& GetBeanType() const override { return P_HelixModeData::beanType(); }
};
