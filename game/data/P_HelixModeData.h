#pragma once
// One helix level: its tower layout as level text and a note. Read-only once loaded.
#include <cstdint>
#include <string>
#include <utility>

#include "game/data/BeanType.h"

class P_HelixModeData {
public:
    static const excel2db_read::excel2db::BeanType<P_HelixModeData>& beanType();

    std::int32_t GetPid() const { return pid; }
    const std::string& GetLevelData() const { return levelData; }
    const std::string& GetDocument() const { return Document; }

    void SetPid(std::int32_t value) { pid = value; }
    void SetLevelData(std::string value) { levelData = std::move(value); }
    void SetDocument(std::string value) { Document = std::move(value); }

private:
    std::int32_t pid = 0;
    std::string levelData;
    std::string Document;
};
