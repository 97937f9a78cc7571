#pragma once
// The centre of the three game tables, on the data object beside the resource facade, which calls
// InitRunTimeData when it wakes: the tables load at once, during boot. Every other
// part of the game reaches a table through `instance`. A table that fails to load is named in an
// error and in GetFailedTables(); it stays empty, so its look-ups find no row.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

#include "game/data/CrazyModeDataManager.h"
#include "game/data/HelixModeDataManager.h"
#include "game/data/LanguageInfoDataManager.h"

class PrototypeManagerCenter final : public vt::Behaviour {
public:
    static PrototypeManagerCenter* instance;

    // Becomes `instance`, creates the managers (crazy levels, info, helix levels) and loads them in
    // that order. True when all three loaded completely.
    bool InitRunTimeData();

    bool AllTablesLoaded() const { return _failedTables.empty(); }
    // True when the table of that name ("P_LanguageInfo") loaded whole; a mode that plays from it
    // refuses to start without it rather than take the player's tickets for nothing.
    static bool TableLoaded(const std::string& ndbName);
    const std::vector<std::string>& GetFailedTables() const { return _failedTables; }

    std::unique_ptr<CrazyModeDataManager> _pCrazyModeManager;
    std::unique_ptr<LanguageInfoDataManager> _pLanguageInfoManager;
    std::unique_ptr<HelixModeDataManager> _pHelixModeManager;

protected:
    void OnDestroy() override;

private:
    void Load(excel2db_read::excel2db::NdbDataManagerBase& manager);

    std::vector<std::string> _failedTables;
};
