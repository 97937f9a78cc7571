// levelgen: writes the generated level tables.
//   levelgen helix FILE   the helix levels (content/tables/P_HelixMode.tsv)
//   levelgen crazy FILE   the crazy levels (content/tables/P_CrazyMode.tsv)
//   levelgen report       the crazy levels' pace, one line a level, for tuning
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/levelgen/CrazyLevelDesigner.h"
#include "tools/levelgen/HelixLevelPicker.h"

namespace {

int Write(const std::string& path, const TsvTable& table) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << table.ToText();
    if (!out) {
        std::cerr << path << ": cannot write the file\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "helix" && argc == 3) return Write(argv[2], HelixLevelPicker::MakeTable());
    if (what == "crazy" && argc == 3) return Write(argv[2], CrazyLevelDesigner::MakeTable());
    if (what == "report") {
        const auto levels = CrazyLevelDesigner::Design();
        for (std::size_t n = 0; n < levels.size(); ++n) {
            std::printf("%3zu aim %.3f got %.3f  %s\n", n, CrazyLevelDesigner::TargetDifficulty(static_cast<int>(n)),
                        levels[n].difficulty, levels[n].note.c_str());
        }
        return 0;
    }
    std::cerr << "usage: levelgen helix FILE | levelgen crazy FILE | levelgen report\n";
    return 2;
}
