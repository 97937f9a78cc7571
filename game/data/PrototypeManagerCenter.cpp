/*
 * Creates the table managers, loads them one after another and keeps the names of those that
 * failed. One failure does not stop the next load, and an empty list of failures is what counts as
 * success.
 */
#include "game/data/PrototypeManagerCenter.h"

#include <algorithm>

#include "engine/core/Log.h"

PrototypeManagerCenter* PrototypeManagerCenter::instance = nullptr;

void PrototypeManagerCenter::OnDestroy() {
    // A centre destroyed after another has taken over must not clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

bool PrototypeManagerCenter::InitRunTimeData() {
    instance = this;
    _failedTables.clear();
    _pCrazyModeManager = std::make_unique<CrazyModeDataManager>();
    _pLanguageInfoManager = std::make_unique<LanguageInfoDataManager>();
    _pHelixModeManager = std::make_unique<HelixModeDataManager>();
    Load(*_pCrazyModeManager);
    Load(*_pLanguageInfoManager);
    Load(*_pHelixModeManager);
    return AllTablesLoaded();
}

bool PrototypeManagerCenter::TableLoaded(const std::string& ndbName) {
    if (!instance) return false;
    const auto& failed = instance->_failedTables;
    // Only recorded failures are looked up, so a name that belongs to no table also gives true.
    return std::find(failed.begin(), failed.end(), ndbName) == failed.end();
}

void PrototypeManagerCenter::Load(excel2db_read::excel2db::NdbDataManagerBase& manager) {
    if (manager.InitHashData()) return;
    _failedTables.push_back(manager.GetNdbName());
    vt::Log::error("---------  Table " + manager.GetNdbName() +
                   " failed to load: it stays empty and its look-ups find no row  ------");
}
