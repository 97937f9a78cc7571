#pragma once
// The faults tablec finds in one source, each with its line, printed as "file:line: message".
#include <ostream>
#include <string>
#include <vector>

class RuleReport {
public:
    explicit RuleReport(std::string file) : file_(std::move(file)) {}

    // `line` 0: the fault belongs to the whole table.
    void Error(int line, std::string message) { faults_.push_back({line, std::move(message)}); }

    bool Ok() const { return faults_.empty(); }
    std::size_t Count() const { return faults_.size(); }
    const std::string& file() const { return file_; }
    void Print(std::ostream& out) const;
    // Every fault as text, one per line.
    std::string Text() const;

private:
    struct Fault {
        int line = 0;
        std::string message;
    };
    std::string file_;
    std::vector<Fault> faults_;
};
