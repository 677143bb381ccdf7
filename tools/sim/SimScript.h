#pragma once
// The simulator's script: one command a line, "#" starts a comment.
#include <istream>
#include <string>
#include <vector>

struct SimCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// Splits a script into commands (blank and comment lines dropped).
std::vector<SimCommand> parseSimScript(std::istream& in);
