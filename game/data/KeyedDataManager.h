#pragma once
// A table manager whose rows are found by their `pid`: the three game tables. `_hashContainer` maps a
// pid to its row's place in the row list. A pid that appears twice is a data fault: the first row is
// kept and the fault logged with the file and the pid.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "game/data/NdbDataManager.h"

template <class T>
class KeyedDataManager : public excel2db_read::excel2db::NdbDataManager<T> {
public:
    // Init(), then index every row by pid in file order. False when the file did not load.
    bool InitHashData() override {
        const bool loaded = this->Init();
        IndexRows();
        return loaded;
    }
    // The same from bytes already in memory.
    bool InitHashDataFromBytes(std::span<const std::uint8_t> bytes) {
        const bool loaded = this->InitFromBytes(bytes);
        IndexRows();
        return loaded;
    }

    // The row with this pid; with none, logs "<row class>: no row with pid <pid>" and gives nothing.
    const T* GetItemByKey(std::int32_t pid) const {
        const T* row = GetItemByKeyForeach(pid);
        if (row == nullptr) {
            vt::Log::error(std::string(this->GetBeanType().GetName()) + ": no row with pid " + std::to_string(pid));
        }
        return row;
    }
    // The same look-up without the message.
    const T* GetItemByKeyForeach(std::int32_t pid) const {
        const auto found = _hashContainer.find(pid);
        return found == _hashContainer.end() ? nullptr : &this->GetBeanList()[found->second];
    }

    std::size_t Count() const { return _hashContainer.size(); }

private:
    // A damaged file may repeat one pid thousands of times: the first few repeats are named, the rest counted.
    static constexpr int kNamedDuplicates = 10;

    void IndexRows() {
        _hashContainer.clear();
        const auto& rows = this->GetBeanList();
        int duplicates = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto [entry, added] = _hashContainer.try_emplace(rows[i].GetPid(), i);
            if (added || ++duplicates > kNamedDuplicates) continue;
            this->LogTableError("pid " + std::to_string(rows[i].GetPid()) + " appears again in record " +
                                std::to_string(i) + " (first in record " + std::to_string(entry->second) +
                                "); the first row is kept");
        }
        if (duplicates > kNamedDuplicates) {
            this->LogTableError(std::to_string(duplicates - kNamedDuplicates) +
                                " more records repeat a pid; the first row of each pid is kept");
        }
    }

    std::unordered_map<std::int32_t, std::size_t> _hashContainer;
};
