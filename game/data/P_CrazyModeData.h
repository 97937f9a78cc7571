/*
 * Holds one row in plain fields: the setters fill them, the getters read them back, and beanType
 * offers the setters by name. The setters store what they are given without checking it.
 */
#pragma once
// One crazy level: its five targets (-1 where the level does not use one) and a note. Read-only once loaded.
#include <cstdint>
#include <string>
#include <utility>

#include "game/data/BeanType.h"

class P_CrazyModeData {
public:
    static const excel2db_read::excel2db::BeanType<P_CrazyModeData>& beanType();

    std::int32_t GetPid() const { return pid; }
    std::int32_t GetTargetScore() const { return targetScore; }
    std::int32_t GetTargetBonus() const { return targetBonus; }
    std::int32_t GetTargeCombo() const { return targeCombo; }
    std::int32_t GetTargetTickets() const { return targetTickets; }
    std::int32_t GetTargetExtraBall() const { return targetExtraBall; }
    const std::string& GetDocument() const { return Document; }

    void SetPid(std::int32_t value) { pid = value; }
    void SetTargetScore(std::int32_t value) { targetScore = value; }
    void SetTargetBonus(std::int32_t value) { targetBonus = value; }
    // The text in beanType is separate from this identifier, so renaming the setter here leaves
    // the registered name as it was.
    void SetTargeCombo(std::int32_t value) { targeCombo = value; }
    void SetTargetTickets(std::int32_t value) { targetTickets = value; }
    void SetTargetExtraBall(std::int32_t value) { targetExtraBall = value; }
    void SetDocument(std::string value) { Document = std::move(value); }

private:
    std::int32_t pid = 0;
    // Starts at 0, not at the -1 of an unused target, so a target whose setter is not called reads
    // as 0.
    std::int32_t targetScore = 0;
    std::int32_t targetBonus = 0;
    std::int32_t targeCombo = 0;
    std::int32_t targetTickets = 0;
    std::int32_t targetExtraBall = 0;
    std::string Document;
};
