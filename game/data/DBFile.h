#pragma once
// One table file read for row class T: the parsed file (DBFileBase) and the list of rows built from it.
#include <vector>

#include "game/data/DBFileBase.h"

namespace excel2db_read::excel2db {

template <class T>
class DBFile : public DBFileBase {
public:
    const std::vector<T>& GetBeanList() const { return beanList; }
    std::vector<T>& GetBeanList() { return beanList; }

private:
    std::vector<T> beanList;
};

}  // namespace excel2db_read::excel2db
