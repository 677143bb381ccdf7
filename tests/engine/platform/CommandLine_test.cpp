/*
 * Runs the command line parser in memory and checks its result, exit code and two output streams.
 * Options are registered with the variables they fill, then read() passes the arguments through
 * and gathers what came back. Bad input ends with code 2 and a message plus usage on the error
 * stream; help ends with code 0 and usage on the normal stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/DesktopOptions.h"

using namespace engine;

namespace {

struct Outcome {
    bool run = false;
    // Starts at a value that is neither 0 nor 2, so a parser that stops without setting the code
    // fails the checks for either.
    int exitCode = -1;
    std::string out, err;
};

Outcome read(const CommandLine& line, std::vector<std::string> args) {
    // The program name takes the argv[0] place. It goes in before the pointers are collected,
    // because inserting moves the strings and would leave earlier pointers stale.
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    // By reference, since argv must point into the strings args owns; pointers into a loop copy
    // would dangle after each pass.
    for (std::string& a : args)
        argv.push_back(a.data());
    std::ostringstream out, err;
    Outcome r;
    r.run = line.read(static_cast<int>(argv.size()), argv.data(), r.exitCode, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace

TEST(CommandLine, BadArgumentsAreUsageErrorsThatSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    // The reason is matched as a substring, so some rows give only its start. The sizes cover a
    // missing height, trailing text after a valid pair, and a zero width.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--screenshot"}, "--screenshot needs a value: --screenshot PATH"},
        // The next option is no file name.
        {{"--screenshot", "--after", "2"}, "--screenshot needs a value"},
        {{"--size", "10x"}, "bad value \"10x\" for --size WxH"},
        {{"--size", "10x10x"}, "bad value"},
        {{"--size", "0x10"}, "bad value"},
        {{"--after", "-1"}, "bad value"},
        {{"--after", "soon"}, "bad value"},
        {{"--after", ""}, "bad value"},
        {{"--stats", "--size"}, "--size needs a value"},
    };
    for (const Case& c : cases) {
        // Takes the first argument as the label, so a case needs at least one.
        SCOPED_TRACE(c.args.front());
        CommandLine line("prog");
        DesktopOptions o;
        addDesktopOptions(line, o);
        Outcome r = read(line, c.args);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 2);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(r.err.rfind("prog: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(line.usage()), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

TEST(CommandLine, HelpAnywherePrintsTheUsageWithEveryOptionAndExitsCleanly) {
    CommandLine line("prog");
    DesktopOptions o;
    addDesktopOptions(line, o);
    std::string extra;
    // Registered beside the desktop options to show that the usage text picks up an application's
    // additions too.
    line.option("--extra", "THING", "an application's own option", extra);
    // The second list puts the short form after a valid option, so help must win even when it is
    // not first.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--stats", "-h"}}) {
        Outcome r = read(line, args);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, line.usage());
    }
    const std::string usage = line.usage();
    EXPECT_EQ(usage.rfind("usage: prog ", 0), 0u);
    for (const char* shown : {"--screenshot PATH", "--after SECONDS", "--size WxH", "--assets DIR", "--stats",
                              "--extra THING", "an application's own option", "--help"})
        EXPECT_NE(usage.find(shown), std::string::npos) << shown;
}

TEST(CommandLine, GoodOptionsAreReadIntoTheDesktopOptions) {
    CommandLine line("prog");
    DesktopOptions o;
    addDesktopOptions(line, o);
    Outcome r = read(line, {"--size", "1000x640", "--screenshot", "out.png", "--after", "2.5", "--assets",
                            "dir", "--stats"});
    EXPECT_TRUE(r.run);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(o.width, 1000);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(o.screenshotAfter, 2.5);
    EXPECT_EQ(o.assetRoot, "dir");
    EXPECT_TRUE(o.showStats);
    // Nothing given: the defaults stay.
    DesktopOptions plain;
    // A fresh parser, because the first one is bound to o and would leave plain untouched whatever
    // it read.
    CommandLine none("prog");
    addDesktopOptions(none, plain);
    EXPECT_TRUE(read(none, {}).run);
    EXPECT_EQ(plain.width, 0);
    EXPECT_EQ(plain.screenshotPath, "");
    EXPECT_FALSE(plain.showStats);
}

TEST(CommandLine, ArgumentsBetweenOptionsGoToTheirTakerInOrder) {
    CommandLine line("prog");
    std::string assets;
    std::vector<std::string> taken;
    line.option("--assets", "DIR", "where the assets are", assets);
    // Returning false refuses the argument. The value is stored before that decision, so a refused
    // one also ends up in taken.
    line.arguments("MAP...", "maps to read", [&taken](const std::string& a) {
        taken.push_back(a);
        return a != "bad";
    });
    // "dir" is consumed as the value of --assets and must not reach the taker, while a lone "-"
    // counts as an argument, not an option.
    Outcome r = read(line, {"a.tmx", "--assets", "dir", "-", "b.tmx"});
    EXPECT_TRUE(r.run) << r.err;
    EXPECT_EQ(assets, "dir");
    EXPECT_EQ(taken, (std::vector<std::string>{"a.tmx", "-", "b.tmx"}));
    EXPECT_EQ(line.usage().rfind("usage: prog [OPTION]... MAP...\n", 0), 0u) << line.usage();
    EXPECT_NE(line.usage().find("maps to read"), std::string::npos);

    // Comes after the check of taken, as this read appends "bad" to the same vector.
    Outcome refused = read(line, {"bad"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("bad argument \"bad\" for MAP..."), std::string::npos) << refused.err;
    // An unknown option is still one, not an argument.
    EXPECT_NE(read(line, {"--nope"}).err.find("unknown option \"--nope\""), std::string::npos);
}
