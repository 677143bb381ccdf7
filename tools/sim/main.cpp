// berrytrek-sim [--assets DIR] [--profile-dir DIR] [--seed N] [--now "YYYY-MM-DD HH:MM:SS"] [--no-render]
//               [SCRIPT | -]
#include <cstring>
#include <fstream>
#include <iostream>

#include "SimScript.h"
#include "Simulator.h"
#include "engine/io/FileUtils.h"

#ifndef BERRYTREK_PACKED_ASSETS
#define BERRYTREK_PACKED_ASSETS ""
#endif

namespace {
int usage(const char* message) {
    std::cerr << "berrytrek-sim: " << message << "\n"
              << "usage: berrytrek-sim [--assets DIR] [--profile-dir DIR] [--seed N] "
                 "[--now \"YYYY-MM-DD HH:MM:SS\"] [--no-render] [SCRIPT | -]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    Simulator::Options options;
    options.assets = BERRYTREK_PACKED_ASSETS;
    std::string script = "-";
    for (int i = 1; i < argc; ++i) {
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (!std::strcmp(argv[i], "--assets")) {
            const char* v = value();
            if (!v) return usage("--assets needs a directory");
            options.assets =
                engine::FileUtils::getInstance()->resolveUserPath(v, engine::FileUtils::PathKind::DIRECTORY);
            if (options.assets.empty()) return usage("--assets needs an existing directory");
        } else if (!std::strcmp(argv[i], "--profile-dir")) {
            const char* v = value();
            if (!v) return usage("--profile-dir needs a directory");
            options.profileDir = v;
        } else if (!std::strcmp(argv[i], "--seed")) {
            const char* v = value();
            char* end = nullptr;
            if (!v) return usage("--seed needs a number");
            options.seed = std::strtol(v, &end, 10);
            if (*end) return usage("--seed needs a number");
        } else if (!std::strcmp(argv[i], "--now")) {
            const char* v = value();
            if (!v) return usage("--now needs \"YYYY-MM-DD HH:MM:SS\"");
            options.now = v;
        } else if (!std::strcmp(argv[i], "--no-render")) {
            options.render = false;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return usage("unknown option");
        } else {
            script = argv[i];
        }
    }
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) return usage("cannot open the script");
    }
    std::istream& in = script == "-" ? std::cin : file;
    Simulator sim(options, std::cout);
    // One command at a time as it arrives: a program on the other end of a pipe reads each dump before it
    // decides on the next move.
    SimCommand c;
    int line = 0;
    while (readSimCommand(in, line, c)) {
        if (auto error = sim.run(c)) {
            std::cerr << "berrytrek-sim: line " << c.line << ": " << *error << "\n";
            return 2;
        }
    }
    return 0;
}
