// tablec: compiles table sources (content/tables/*.tsv) into the binary table files the game reads,
// checks them against what the game needs, and prints a binary table back as source text.
//   tablec SOURCE.tsv -o OUTPUT     compile one table (its name is the source's file name)
//   tablec --check SOURCE.tsv...    check sources without writing anything
//   tablec --dump FILE              print a binary table as source text
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/tablec/ContentRules.h"
#include "tools/tablec/TableCompiler.h"
#include "tools/tablec/TableDumper.h"
#include "tools/tablec/TsvTable.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Compiles and checks one source; the bytes when it is sound.
bool Build(const std::filesystem::path& source, std::vector<std::uint8_t>& compiled) {
    RuleReport report(source.string());
    std::string text;
    if (!ReadFile(source, text)) {
        report.Error(0, "cannot read the file");
    } else {
        const TsvTable table = TsvTable::Parse(text, report);
        if (table.Ok()) compiled = TableCompiler::Compile(table, report);
        if (report.Ok()) ContentRules::Check(source.stem().string(), table, compiled, report);
    }
    report.Print(std::cerr);
    if (!report.Ok()) std::cerr << source.string() << ": " << report.Count() << " faults; the table is refused\n";
    return report.Ok();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compiles the game's table sources and prints compiled tables back as text."};
    std::vector<std::string> sources;
    std::string output;
    std::string dump;
    bool checkOnly = false;
    app.add_option("sources", sources, "table sources (.tsv)");
    app.add_option("-o,--output", output, "the binary table to write (one source)");
    app.add_flag("--check", checkOnly, "check the sources, write nothing");
    app.add_option("--dump", dump, "print this binary table as source text");
    // A bad command line is answered in one line with code 2, as the game answers one.
    constexpr int kBadArgument = 2;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "tablec: " << e.what() << " (--help for more)\n";
        return kBadArgument;
    }

    if (!dump.empty()) {
        std::string bytes;
        if (!ReadFile(dump, bytes)) {
            std::cerr << dump << ": cannot read the file\n";
            return 1;
        }
        std::string text;
        std::string error;
        const bool ok = TableDumper::Dump(dump, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, text, error);
        std::cout << text;
        if (!ok) std::cerr << dump << ": " << error << '\n';
        return ok ? 0 : 1;
    }
    if (sources.empty() || (!checkOnly && (output.empty() || sources.size() != 1))) {
        std::cerr << "tablec: give SOURCE.tsv -o OUTPUT, --check SOURCE.tsv..., or --dump FILE (--help for more)\n";
        return kBadArgument;
    }
    bool allSound = true;
    for (const std::string& source : sources) {
        std::vector<std::uint8_t> compiled;
        const bool sound = Build(source, compiled);
        allSound = allSound && sound;
        if (checkOnly) continue;
        std::error_code ec;
        std::filesystem::remove(output, ec);  // a refused table leaves no stale file behind
        if (!sound) continue;
        std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ec);
        const std::string partial = output + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(compiled.data()), static_cast<std::streamsize>(compiled.size()));
            out.close();
            if (!out) {
                std::filesystem::remove(partial, ec);  // nothing half written is left behind
                std::cerr << output << ": cannot write the file\n";
                return 1;
            }
        }
        std::filesystem::rename(partial, output, ec);
        if (ec) {
            std::cerr << output << ": cannot write the file: " << ec.message() << '\n';
            std::filesystem::remove(partial, ec);
            return 1;
        }
    }
    return allSound ? 0 : 1;
}
