#pragma once
// The part of every table manager that does not depend on its row class: the file path and the rule
// that turns a column name into its setter's name.
#include <string>
#include <string_view>

namespace excel2db_read::excel2db {

class NdbDataManagerBase {
public:
    static constexpr std::string_view packPrefix = "package_data_prototype/";

    virtual ~NdbDataManagerBase() = default;

    // The table's file name, e.g. "P_CrazyMode".
    virtual std::string GetNdbName() const = 0;
    // Loads the file and indexes its rows; false when the table could not be loaded completely.
    virtual bool InitHashData() = 0;

    void SetNdbFilePath();
    const std::string& GetNdbFilePath() const { return ndbFilePath; }

    // "Set" + UpperFirst(column).
    static std::string GetSetMethod(std::string_view column);
    // Every word that starts with a lower-case ASCII letter and has at least two word characters gets
    // that letter in upper case ("pid" -> "Pid", "targetScore" -> "TargetScore"; "x" stays "x").
    // Word characters are ASCII letters, digits, "_" and every byte of a non-ASCII UTF-8 character.
    static std::string UpperFirst(std::string_view s);

protected:
    // "Table <path>: <fault>" as an error; every fault the binding finds reads like this.
    void LogTableError(const std::string& fault) const;

    std::string ndbFilePath;
};

}  // namespace excel2db_read::excel2db
