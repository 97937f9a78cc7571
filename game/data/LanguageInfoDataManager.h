/*
 * Names the table file and the row binding; the inherited code uses them to load
 * "package_data_prototype/P_LanguageInfo" and to find rows by pid.
 */
#pragma once
// The info table, "P_LanguageInfo", by pid.
#include <string>

#include "game/data/KeyedDataManager.h"
#include "game/data/P_LanguageInfoData.h"

class LanguageInfoDataManager final : public KeyedDataManager<P_LanguageInfoData> {
public:
    std::string GetNdbName() const override { return "P_LanguageInfo"; }
    const excel2db_read::excel2db::BeanType<P_LanguageInfoData>& GetBeanType() const override { return P_LanguageInfoData::beanType(); }
};
