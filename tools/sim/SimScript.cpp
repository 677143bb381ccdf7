/*
 * Splits script text into commands, skipping lines that hold no word once the comment is cut off.
 */
#include "SimScript.h"

#include <sstream>

bool readSimCommand(std::istream& in, int& line, SimCommand& command) {
    std::string text;
    while (std::getline(in, text)) {
        ++line;
        size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        // Starts from a fresh command, so no arguments of the previous one remain.
        command = SimCommand{};
        command.line = line;
        if (!(words >> command.name)) continue;
        std::string w;
        while (words >> w)
            command.args.push_back(w);
        return true;
    }
    return false;
}
