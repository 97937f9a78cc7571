#pragma once
// The base of every table manager for row class T: loads the table file and makes one row per record
// by calling the row's setters by column name. All or nothing: when a column has no setter, or holds a
// kind of value its setter does not take, the fault is logged (naming the file) and no row is made.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/BeanType.h"
#include "game/data/ColumnType.h"
#include "game/data/DBFile.h"
#include "game/data/NdbDataManagerBase.h"

namespace excel2db_read::excel2db {

template <class T>
class NdbDataManager : public NdbDataManagerBase {
public:
    virtual const BeanType<T>& GetBeanType() const = 0;

    // Loads the file through the resource facade and builds the row list.
    bool Init() {
        SetNdbFilePath();
        dbFile = DBFile<T>();
        return dbFile.init(ndbFilePath) && BuildRows();
    }
    // The same from bytes already in memory (tablec checks what the game will read this way).
    bool InitFromBytes(std::span<const std::uint8_t> bytes) {
        SetNdbFilePath();
        dbFile = DBFile<T>();
        return dbFile.Parse(ndbFilePath, bytes) && BuildRows();
    }

    const std::vector<T>& GetBeanList() const { return dbFile.GetBeanList(); }
    const DBFile<T>& GetDBFile() const { return dbFile; }

private:
    bool BuildRows() {
        const BeanType<T>& type = GetBeanType();
        const std::vector<std::string>& names = dbFile.GetColumnNames();
        const std::vector<char>& types = dbFile.GetColumnTypes();
        std::vector<const typename BeanType<T>::Setter*> setters;
        setters.reserve(names.size());
        for (std::size_t c = 0; c < names.size(); ++c) {
            const std::string setterName = GetSetMethod(names[c]);
            const auto* setter = type.FindSetter(setterName);
            if (setter == nullptr) {
                LogTableError("column \"" + names[c] + "\" has no setter " + setterName + " in " +
                              std::string(type.GetName()));
                return false;
            }
            const CellKind kind = ColumnType::KindOf(types[c]);
            if (!BeanType<T>::Accepts(*setter, kind)) {
                LogTableError("column \"" + names[c] + "\" holds " + std::string(ColumnType::Describe(kind)) + " (" +
                              ColumnType::Show(types[c]) + "), but " + setterName + " in " +
                              std::string(type.GetName()) + " takes " +
                              std::string(ColumnType::Describe(setter->Kind())));
                return false;
            }
            setters.push_back(setter);
        }
        std::vector<T>& rows = dbFile.GetBeanList();
        rows.clear();
        rows.reserve(dbFile.GetData().size());
        for (const auto& record : dbFile.GetData()) {
            T row;
            for (std::size_t c = 0; c < setters.size(); ++c) BeanType<T>::Apply(row, *setters[c], record[c]);
            rows.push_back(std::move(row));
        }
        return true;
    }

protected:
    DBFile<T> dbFile;
};

}  // namespace excel2db_read::excel2db
