#include "SimScript.h"

#include <sstream>

std::vector<SimCommand> parseSimScript(std::istream& in) {
    std::vector<SimCommand> commands;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        SimCommand c;
        c.line = line;
        if (!(words >> c.name)) continue;
        std::string w;
        while (words >> w)
            c.args.push_back(w);
        commands.push_back(std::move(c));
    }
    return commands;
}
