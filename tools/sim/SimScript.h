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

// Reads lines up to the next command (blank and comment lines skipped), so a
// driver on a pipe gets each command as soon as its line arrives. `line`
// counts the lines read so far. False at the end of the input.
bool readSimCommand(std::istream& in, int& line, SimCommand& command);
