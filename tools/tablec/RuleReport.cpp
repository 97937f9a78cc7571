/*
 * Prints the faults in the order they were added; Text goes through Print, so both give the same
 * lines.
 */
#include "tools/tablec/RuleReport.h"

#include <sstream>

void RuleReport::Print(std::ostream& out) const {
    for (const Fault& f : faults_) {
        out << file_;
        if (f.line > 0) out << ':' << f.line;
        out << ": " << f.message << '\n';
    }
}

std::string RuleReport::Text() const {
    std::ostringstream out;
    Print(out);
    return out.str();
}
