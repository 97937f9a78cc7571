#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    const vt::app::ParseResult parsed = vt::app::parseOptions(argc, argv);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    return vt::app::run(parsed.options);
}
