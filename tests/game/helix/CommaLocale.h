#pragma once
// Switches the process to a locale that writes decimals with a comma, building one in a scratch
// folder when none is installed. False when the machine cannot.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

namespace helix_test {

inline const char* UseCommaLocale() {
    for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, n)) {
            std::locale::global(std::locale(n));
            return n;
        }
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantrel-helix-locale";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    const std::string make = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return nullptr;
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) return nullptr;
    std::locale::global(std::locale("de_DE.UTF-8"));
    return "de_DE.UTF-8";
}

inline void UsePlainLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

}  // namespace helix_test
