#pragma once
// Command-line options read from one table: each option has a name, an
// optional value and a line of help, and the usage is printed from the same
// table, so it lists every option there is. "--help" (or "-h") prints it.
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace engine {

class CommandLine {
public:
    explicit CommandLine(std::string program) : _program(std::move(program)) {}

    // An option without a value.
    void flag(std::string name, std::string help, std::function<void()> set);
    // An option with a value, shown in the usage as `value`; `take` is false for a malformed one.
    void option(std::string name, std::string value, std::string help,
                std::function<bool(const std::string&)> take);
    // An option whose value is any text, kept in `target`.
    void option(std::string name, std::string value, std::string help, std::string& target);
    // An option naming an existing directory, looked up as FileUtils::resolveUserPath does
    // (the current directory first); `target` gets the path found, a missing one is refused.
    void directory(std::string name, std::string help, std::string& target);
    // The arguments that are not options ("-" among them), each handed to `take` in order,
    // shown in the usage as `name`; without this a stray argument is an error.
    void arguments(std::string name, std::string help, std::function<bool(const std::string&)> take);

    // Reads argv[1..]. True: run. False: stop with `exitCode`, 0 after printing the usage to `out`
    // for --help, 2 after printing what is wrong and the usage to `err` (an unknown option, a
    // missing or malformed value, a stray argument).
    bool read(int argc, char** argv, int& exitCode, std::ostream& out = std::cout,
              std::ostream& err = std::cerr) const;
    std::string usage() const;

private:
    struct Option {
        std::string name, value, help;
        std::function<bool(const std::string&)> take;
    };
    const Option* find(const std::string& name) const;
    // Empty when the arguments are good; else what is wrong.
    std::string apply(int argc, char** argv, bool& help) const;

    std::string _program;
    std::vector<Option> _options;
    Option _arguments;  // its take is empty when the program takes none
};

}  // namespace engine
