/*
 * Matches program arguments against registered options and runs a callback for each match. The
 * program first registers flags, options and at most one handler for plain arguments, then calls
 * read, which lets apply walk argv and turns the outcome into printed text and an exit code. An
 * empty value placeholder marks an option as a flag, and both apply and usage rely on that.
 * Callbacks run as the walk proceeds, so those before a faulty argument have already taken effect.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kHelp = "--help";
}  // namespace

void CommandLine::flag(std::string name, std::string help, std::function<void()> set) {
    // Wraps the callback to fit the common signature; the empty string in second place is what
    // makes apply take no value for it.
    _options.push_back({std::move(name), "", std::move(help), [set = std::move(set)](const std::string&) {
                            set();
                            return true;
                        }});
}

void CommandLine::option(std::string name, std::string value, std::string help,
                         std::function<bool(const std::string&)> take) {
    _options.push_back({std::move(name), std::move(value), std::move(help), std::move(take)});
}

// The lambda keeps a reference, so target must outlive any call to read.
void CommandLine::option(std::string name, std::string value, std::string help, std::string& target) {
    option(std::move(name), std::move(value), std::move(help), [&target](const std::string& v) {
        target = v;
        return true;
    });
}

void CommandLine::directory(std::string name, std::string help, std::string& target) {
    option(std::move(name), "DIR", std::move(help), [&target](const std::string& v) {
        // target is overwritten even when the path does not resolve; the empty result is then
        // reported as a bad value.
        target = FileUtils::getInstance()->resolveUserPath(v, FileUtils::PathKind::DIRECTORY);
        return !target.empty();
    });
}

// A second call replaces the first handler.
void CommandLine::arguments(std::string name, std::string help, std::function<bool(const std::string&)> take) {
    _arguments = {std::move(name), "", std::move(help), std::move(take)};
}

const CommandLine::Option* CommandLine::find(const std::string& name) const {
    for (const Option& o : _options)
        if (o.name == name) return &o;
    return nullptr;
}

// Returns an empty string on success, otherwise the complaint to print. Help ends the walk at
// once, leaving later arguments unread.
std::string CommandLine::apply(int argc, char** argv, bool& help) const {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == kHelp || arg == "-h") {
            help = true;
            return {};
        }
        const Option* o = find(arg);
        // A lone "-" is not taken for an option and can go to the plain-argument handler.
        const bool looksLikeOption = arg.size() > 1 && arg[0] == '-';
        if (!o && !looksLikeOption && _arguments.take) {
            if (!_arguments.take(arg)) return "bad argument \"" + arg + "\" for " + _arguments.name;
            continue;
        }
        if (!o) return (looksLikeOption ? "unknown option \"" : "unexpected argument \"") + arg + "\"";
        if (o->value.empty()) {
            o->take({});
            continue;
        }
        // The next option is not a value: "--screenshot --after 2" lacks the file name.
        if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0)
            return arg + " needs a value: " + arg + " " + o->value;
        // Consumes the following argument too. Only a leading "--" is refused as a value, so "-5"
        // gets through to the callback.
        const std::string value = argv[++i];
        if (!o->take(value)) return "bad value \"" + value + "\" for " + arg + " " + o->value;
    }
    return {};
}

// True means carry on, with exitCode untouched. On false the caller should exit with exitCode: 0
// after help on out, 2 after an error on err.
bool CommandLine::read(int argc, char** argv, int& exitCode, std::ostream& out, std::ostream& err) const {
    bool help = false;
    const std::string wrong = apply(argc, argv, help);
    if (help) {
        out << usage();
        exitCode = 0;
        return false;
    }
    if (wrong.empty()) return true;
    err << _program << ": " << wrong << "\n" << usage();
    exitCode = 2;
    return false;
}

std::string CommandLine::usage() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Option& o : _options)
        rows.emplace_back(o.value.empty() ? o.name : o.name + " " + o.value, o.help);
    if (_arguments.take) rows.emplace_back(_arguments.name, _arguments.help);
    rows.emplace_back(kHelp, "print this and exit");
    // The longest left column sets where the help texts start. If it has 12 characters, "--help"
    // is followed by 12 - 6 + 2 = 8 blanks.
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    std::string text = "usage: " + _program + " [OPTION]..." + (_arguments.take ? " " + _arguments.name : "") + "\n";
    for (const auto& [left, help] : rows)
        text += "  " + left + std::string(width - left.size() + 2, ' ') + help + "\n";
    return text;
}

}  // namespace engine
