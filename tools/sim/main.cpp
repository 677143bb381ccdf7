// berrytrek-sim [--assets DIR] [--profile-dir DIR] [--seed N] [--now "YYYY-MM-DD HH:MM:SS"] [--no-render]
//               [SCRIPT | -]
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "SimScript.h"
#include "Simulator.h"
#include "engine/base/Clock.h"
#include "engine/platform/CommandLine.h"

#ifndef BERRYTREK_PACKED_ASSETS
#define BERRYTREK_PACKED_ASSETS ""
#endif

int main(int argc, char** argv) {
    Simulator::Options options;
    options.assets = BERRYTREK_PACKED_ASSETS;
    std::string script = "-";
    engine::CommandLine args("berrytrek-sim");
    args.directory("--assets", "the packed assets to read (default: the build's)", options.assets);
    args.option("--profile-dir", "DIR",
                "the player's profile folder (default: a fresh one, removed at the end)", options.profileDir);
    args.option("--seed", "N", "the random seed", [&options](const std::string& v) {
        char* end = nullptr;
        // The value is usable only if strtol stopped at the very end. The separate test for empty
        // text is needed because there the end is reached without reading a digit.
        options.seed = std::strtol(v.c_str(), &end, 10);
        return !v.empty() && *end == '\0';
    });
    args.option("--now", "\"YYYY-MM-DD HH:MM:SS\"", "the local time the game starts at",
                [&options](const std::string& v) {
                    // The text is stored before it is checked; parseLocal's -1 marks a time it
                    // cannot read, and the false result rejects the option.
                    options.now = v;
                    return engine::clock::parseLocal(v.c_str()) != -1;
                });
    args.flag("--no-render", "frames skip the scene walk (the game plays the same)",
              [&options] { options.render = false; });
    args.arguments("[SCRIPT | -]", "the commands to run (default -, standard input)",
                   [&script](const std::string& v) {
                       script = v;
                       return true;
                   });
    if (int exitCode = 0; !args.read(argc, argv, exitCode)) return exitCode;
    // Declared at this level because `in` below may refer to it until the last command has been
    // read.
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "berrytrek-sim: cannot open the script \"" << script << "\"\n";
            return 2;
        }
    }
    std::istream& in = script == "-" ? std::cin : file;
    // The options must be complete by now, since the constructor copies them into the harness.
    // Dumps go to standard output and errors to standard error, so a reader of the JSON never
    // meets a message in between.
    Simulator sim(options, std::cout);
    // One command at a time as it arrives: a program on the other end of a pipe reads each dump before it
    // decides on the next move.
    SimCommand c;
    int line = 0;
    while (readSimCommand(in, line, c)) {
        // The first failing command ends the run with exit code 2, and quit() is then not called,
        // so the saving done by the terminate hook happens only when the input ends normally.
        if (auto error = sim.run(c)) {
            std::cerr << "berrytrek-sim: line " << c.line << ": " << *error << "\n";
            return 2;
        }
    }
    sim.quit();
    return 0;
}
