/*
 * Exercises file lookup, reading and writing against real directories made under the harness's
 * writable path. Pack installs one of them as the asset store and adds a search path; TypedPaths
 * puts a working directory beside it, so one name can be both an asset and a plain file. The tests
 * then set stores, hooks and paths on the shared FileUtils instance, which is why the fixture is
 * built first in each of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "LogCapture.h"
#include "ScopedAppConfig.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A pack whose files exist but arrive short, like a failing device read.
class ShortReadStore : public AssetStore {
public:
    bool exists(const std::string&) const override { return true; }
    ReadStatus read(const std::string&, std::vector<uint8_t>& out) const override {
        // Some bytes are delivered together with the failure, so a test can see what becomes of a
        // partial buffer.
        out = {1, 2, 3};
        return ReadStatus::READ_FAILED;
    }
};

struct Pack {
    Harness h;
    // Needs the harness, so it must stay declared after it. The writable path ends in a slash, so
    // the name is added without one.
    std::string root = h.writablePath() + "pack";
    Pack() {
        // Makes res as well as ui. Opening an output stream makes no directories, so this has to
        // come before the writes.
        fs::create_directories(root + "/res/ui");
        write("res/ui/a.txt", "from res");
        write("b.txt", "top");
        FileUtils::getInstance()->setAssetStore(std::make_shared<DirectoryAssetStore>(root));
        FileUtils::getInstance()->addSearchPath("res");
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next step reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(root + "/" + name) << text; }
};

// A read hook that shows which reads went through it.
void upperCase(uint8_t* data, size_t n) {
    // The bytes are changed in place, so a hook of this form cannot change the length.
    for (size_t i = 0; i < n; ++i)
        data[i] = static_cast<uint8_t>(toupper(data[i]));
}
}  // namespace

TEST(FileUtils, SearchPathsResolveRelativeNames) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    // The answer is still relative to the pack: the top has no ui/a.txt, so the search path turns
    // it into res/ui/a.txt.
    EXPECT_EQ(fu->fullPathForFilename("ui/a.txt"), "res/ui/a.txt");
    EXPECT_EQ(fu->fullPathForFilename("b.txt"), "b.txt");
    EXPECT_EQ(fu->getStringFromFile("ui/a.txt"), "from res");
    EXPECT_FALSE(fu->isFileExist("nothing.txt"));
}

// An "assets/" prefix names the pack itself: found and read like the bare name.
TEST(FileUtils, AssetsPrefixGoesThroughTheSearchPathsToo) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    EXPECT_TRUE(fu->isFileExist("assets/b.txt"));
    EXPECT_TRUE(fu->isFileExist("assets/ui/a.txt"));
    // The prefix goes first and the search follows: assets/ui/a.txt becomes ui/a.txt, then
    // res/ui/a.txt.
    EXPECT_EQ(fu->fullPathForFilename("assets/ui/a.txt"), "res/ui/a.txt");
    EXPECT_EQ(fu->getStringFromFile("assets/ui/a.txt"), "from res");
}

TEST(FileUtils, ReadHookTransformsPackagedAssetsOnly) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    fu->setAssetReadHook(upperCase);
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "TOP");
    // Lies outside the pack, so it is read as a plain file and its lower-case text must survive
    // the hook.
    std::string plain = p.h.writablePath() + "plain.txt";
    ASSERT_TRUE(fu->writeStringToFile("as written", plain));
    EXPECT_EQ(fu->getStringFromFile(plain), "as written");
}

TEST(FileUtils, StatusesOfTheAssetRead) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    std::vector<uint8_t> buf;
    // An empty name has a status of its own, apart from that of a name the store cannot supply.
    EXPECT_EQ(fu->getContents("", buf), ReadStatus::NOT_EXISTS);
    EXPECT_EQ(fu->getContents("missing.png", buf), ReadStatus::OPEN_FAILED);
    EXPECT_EQ(fu->getContents("assets/b.txt", buf), ReadStatus::OK);
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "top");

    // Stays false only if the hook is left out after a failed read; the three bytes that did
    // arrive are still in the buffer.
    bool hookRan = false;
    fu->setAssetReadHook([&](uint8_t*, size_t) { hookRan = true; });
    fu->setAssetStore(std::make_shared<ShortReadStore>());
    EXPECT_EQ(fu->getContents("x", buf), ReadStatus::READ_FAILED);
    EXPECT_EQ(buf.size(), 3u);
    EXPECT_FALSE(hookRan);

    // With no store the status changes again, though the name is the same as in the read before.
    fu->setAssetStore(nullptr);
    EXPECT_EQ(fu->getContents("x", buf), ReadStatus::NOT_INITIALIZED);
}

TEST(FileUtils, ExpansionFilesComeBackUnchanged) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    std::string extra = p.h.writablePath() + "expansion";
    fs::create_directories(extra);
    // The pack has a b.txt too, with the text "top", so the result also shows that the expansion
    // store is asked first.
    std::ofstream(extra + "/b.txt") << "expansion";
    fu->setExpansionStore(std::make_shared<DirectoryAssetStore>(extra));
    // If it ran on this read, the text would come back as "!xpansion".
    fu->setAssetReadHook([](uint8_t* d, size_t n) {
        if (n) d[0] = '!';
    });
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "expansion");
}

TEST(FileUtils, PackNamesCannotClimbOutOfThePack) {
    Pack p;
    // Lies right beside the pack directory, so "../secret.txt" joined to the root would reach it.
    // The read must give an empty string instead.
    std::ofstream(p.h.writablePath() + "secret.txt") << "secret";
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("../secret.txt"), "");
}

namespace {
// The pack, and a working directory beside it that holds its own "b.txt" and a directory "sub".
struct TypedPaths : Pack {
    // The Pack base is complete before these members are set, so the harness can be used here.
    fs::path here = fs::path(h.writablePath()) / "here";
    // Taken before the constructor body changes the directory, or there would be nothing to go
    // back to.
    fs::path before = fs::current_path();
    TypedPaths() {
        fs::create_directories(here / "sub");
        std::ofstream(here / "b.txt") << "typed";
        fs::current_path(here);
    }
    // The working directory belongs to the whole process, so later tests would inherit it. This
    // runs before the base takes the harness down.
    ~TypedPaths() { fs::current_path(before); }
};
}  // namespace

TEST(FileUtils, TypedPathsAreTakenFromTheCurrentDirectoryFirstThenFromTheAssets) {
    TypedPaths t;
    // Asked from the system after the change, so the expected paths have the spelling that
    // current_path gives.
    const std::string here = fs::current_path().string();
    using Kind = FileUtils::PathKind;
    // The kind is part of the question: "sub" resolves as a directory, but the same name asked for
    // as a file gives nothing.
    struct Case {
        std::string typed;
        Kind kind;
        std::string resolved;  // "" = neither
    } cases[] = {
        {"b.txt", Kind::FILE, here + "/b.txt"},  // the file here hides the asset of the same name
        {"./sub/../b.txt", Kind::FILE, here + "/b.txt"},
        {here + "/b.txt", Kind::FILE, here + "/b.txt"},
        {"ui/a.txt", Kind::FILE, "res/ui/a.txt"},  // an asset, through the search paths
        {"assets/ui/a.txt", Kind::FILE, "res/ui/a.txt"},
        {"sub", Kind::DIRECTORY, here + "/sub"},
        {"sub", Kind::FILE, ""},
        {"missing.txt", Kind::FILE, ""},
        {here + "/missing.txt", Kind::FILE, ""},
        {"ui", Kind::DIRECTORY, ""},  // the pack holds files only
        {"", Kind::FILE, ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the counts below belong to one call.
        testing_support::LogCapture log;
        EXPECT_EQ(FileUtils::getInstance()->resolveUserPath(c.typed, c.kind), c.resolved) << c.typed;
        // Failing names what was typed; finding says nothing.
        EXPECT_EQ(log.lines().size(), c.resolved.empty() ? 1u : 0u) << c.typed;
        EXPECT_EQ(log.count("\"" + c.typed + "\""), c.resolved.empty() ? 1u : 0u) << c.typed;
    }
}

TEST(FileUtils, ATypedFileIsReadPlainAndAnAssetThroughTheReadHook) {
    TypedPaths t;
    FileUtils* fu = FileUtils::getInstance();
    fu->setAssetReadHook(upperCase);
    // The resolved form decides the route: b.txt becomes a full path and is read plain, while
    // ui/a.txt becomes the asset name res/ui/a.txt and passes through the hook.
    EXPECT_EQ(fu->getStringFromFile(fu->resolveUserPath("b.txt")), "typed");
    EXPECT_EQ(fu->getStringFromFile(fu->resolveUserPath("ui/a.txt")), "FROM RES");
}

TEST(FileUtils, WritablePathIsAFreshDirectoryInTests) {
    Harness h;
    const std::string& w = FileUtils::getInstance()->getWritablePath();
    // Callers add a file name straight to this path, so the slash at the end is part of the
    // contract.
    EXPECT_EQ(w.back(), '/');
    EXPECT_TRUE(fs::is_directory(w));
    EXPECT_TRUE(fs::is_empty(w));
}

namespace {
// Sets an environment variable for one scope, and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer that
        // getenv gave.
        if (const char* old = std::getenv(name)) _old = old;
        // A null value removes the variable, which is not the same as setting it to an empty
        // string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};
}  // namespace

// A relative writable directory once read as an asset name: the profile was never found, and the
// game saved a new player over it.
TEST(FileUtils, ARelativeWritablePathIsADirectoryUnderTheCurrentOne) {
    TypedPaths t;
    const std::string here = fs::current_path().string();
    FileUtils* fu = FileUtils::getInstance();
    const std::pair<const char*, const char*> cases[] = {{"p", "/p/"}, {"./q/", "/q/"}, {"sub/../r", "/r/"}};
    for (const auto& [typed, under] : cases) {
        fu->setWritablePath(typed);
        const std::string w = fu->getWritablePath();
        EXPECT_EQ(w, here + under) << typed;
        EXPECT_TRUE(fs::is_directory(w)) << typed;
        ASSERT_TRUE(fu->writeStringToFile("mine", w + "f.txt"));
        // Read plain, as a file, from any directory.
        fs::current_path(t.before);
        EXPECT_EQ(fu->getStringFromFile(w + "f.txt"), "mine") << typed;
        EXPECT_TRUE(fu->isFileExist(w + "f.txt")) << typed;
        // The next case is relative again and is expected under this directory.
        fs::current_path(t.here);
    }
}

// The desktop's default directory is the application's data folder in the XDG data directory,
// by the XDG rule: a relative XDG_DATA_HOME is ignored.
TEST(FileUtils, WritablePathTakesAnAbsoluteXdgDataHomeOnly) {
    testing_support::ScopedAppConfig app({.dataFolder = "somegame"});
    TypedPaths t;
    const std::string home = t.here.string();
    // Points the default at the test's own directory, so the folders made below do not land in the
    // user's home.
    ScopedEnv homeVar("HOME", home.c_str());
    FileUtils* fu = FileUtils::getInstance();
    struct Case {
        std::optional<std::string> xdg;  // none: unset
        std::string expected;
    } cases[] = {
        {std::nullopt, home + "/.local/share/somegame/"}, {"", home + "/.local/share/somegame/"},
        {"data", home + "/.local/share/somegame/"},       {"./data", home + "/.local/share/somegame/"},
        {home + "/xdg", home + "/xdg/somegame/"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        // Comes after the variable is set and before the path is asked for, so each case is worked
        // out from its own environment.
        fu->reset();
        EXPECT_EQ(fu->getWritablePath(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // The relative value "data" would have made this directory, since the test runs inside it.
    EXPECT_FALSE(fs::exists(t.here / "data"));
}
