/*
 * Checks how FileUtils finds and reads files: search paths, the "assets/" prefix, the read hook,
 * status codes, the expansion store and paths typed by a user. Pack builds a small asset directory
 * under the harness's writable path and installs it as the asset store with "res" as a search
 * path. TypedPaths adds a separate working directory to that. Names that resolve into the pack go
 * through the read hook, while files read by absolute path and files from the expansion store come
 * back as they are.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A pack whose files exist but arrive short, like a failing device read.
class ShortReadStore : public AssetStore {
public:
    bool exists(const std::string&) const override { return true; }
    // Leaves three bytes in the buffer along with the failure, so a test can tell a partial result
    // from an untouched buffer.
    ReadStatus read(const std::string&, std::vector<uint8_t>& out) const override {
        out = {1, 2, 3};
        return ReadStatus::READ_FAILED;
    }
};

// The harness must be built before root, which is made from its writable path. That path ends in a
// slash, so "pack" is appended directly.
struct Pack {
    Harness h;
    std::string root = h.writablePath() + "pack";
    Pack() {
        // The directories have to exist before write(), because an ofstream does not create them
        // and the failure would pass silently.
        fs::create_directories(root + "/res/ui");
        write("res/ui/a.txt", "from res");
        write("b.txt", "top");
        FileUtils::getInstance()->setAssetStore(std::make_shared<DirectoryAssetStore>(root));
        FileUtils::getInstance()->addSearchPath("res");
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // can be read straight away.
    void write(const std::string& name, const std::string& text) { std::ofstream(root + "/" + name) << text; }
};

// A read hook that shows which reads went through it.
void upperCase(uint8_t* data, size_t n) {
    // The bytes are unsigned, so toupper gets values from 0 to 255, which is the range it is
    // defined for.
    for (size_t i = 0; i < n; ++i)
        data[i] = static_cast<uint8_t>(toupper(data[i]));
}
}  // namespace

TEST(FileUtils, SearchPathsResolveRelativeNames) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    // Nothing lies at "ui/a.txt" in the pack itself, so it is found under "res". "b.txt" sits at
    // the top and keeps its bare name.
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
    EXPECT_EQ(fu->fullPathForFilename("assets/ui/a.txt"), "res/ui/a.txt");
    EXPECT_EQ(fu->getStringFromFile("assets/ui/a.txt"), "from res");
}

TEST(FileUtils, ReadHookTransformsPackagedAssetsOnly) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    fu->setAssetReadHook(upperCase);
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "TOP");
    std::string plain = p.h.writablePath() + "plain.txt";
    // Written after the hook is set and read back by its full path, so unchanged text means that
    // the hook was not applied to a file outside the pack.
    ASSERT_TRUE(fu->writeStringToFile("as written", plain));
    EXPECT_EQ(fu->getStringFromFile(plain), "as written");
}

TEST(FileUtils, StatusesOfTheAssetRead) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    std::vector<uint8_t> buf;
    EXPECT_EQ(fu->getContents("", buf), ReadStatus::NOT_EXISTS);
    EXPECT_EQ(fu->getContents("missing.png", buf), ReadStatus::OPEN_FAILED);
    EXPECT_EQ(fu->getContents("assets/b.txt", buf), ReadStatus::OK);
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "top");

    bool hookRan = false;
    // Replaces the earlier state with a hook that only notes that it ran, to show that a failed
    // read does not reach it.
    fu->setAssetReadHook([&](uint8_t*, size_t) { hookRan = true; });
    fu->setAssetStore(std::make_shared<ShortReadStore>());
    EXPECT_EQ(fu->getContents("x", buf), ReadStatus::READ_FAILED);
    // The three bytes of the short read stay in the buffer, so callers must go by the status and
    // not by the size.
    EXPECT_EQ(buf.size(), 3u);
    EXPECT_FALSE(hookRan);

    // Taking the store away is allowed; reads then report NOT_INITIALIZED.
    fu->setAssetStore(nullptr);
    EXPECT_EQ(fu->getContents("x", buf), ReadStatus::NOT_INITIALIZED);
}

// Both stores hold a "b.txt", so the text shows which one answered: the expansion store comes
// before the pack. Had the hook run, the text would begin with "!".
TEST(FileUtils, ExpansionFilesComeBackUnchanged) {
    Pack p;
    FileUtils* fu = FileUtils::getInstance();
    std::string extra = p.h.writablePath() + "expansion";
    fs::create_directories(extra);
    std::ofstream(extra + "/b.txt") << "expansion";
    fu->setExpansionStore(std::make_shared<DirectoryAssetStore>(extra));
    fu->setAssetReadHook([](uint8_t* d, size_t n) {
        if (n) d[0] = '!';
    });
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "expansion");
}

TEST(FileUtils, PackNamesCannotClimbOutOfThePack) {
    Pack p;
    // The file does exist, one level above the pack root, so following ".." would return its text
    // and fail the check.
    std::ofstream(p.h.writablePath() + "secret.txt") << "secret";
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("../secret.txt"), "");
}

namespace {
// The pack, and a working directory beside it that holds its own "b.txt" and a directory "sub".
struct TypedPaths : Pack {
    fs::path here = fs::path(h.writablePath()) / "here";
    // Read during member initialisation, before the constructor body changes the directory, so it
    // holds the place to go back to.
    fs::path before = fs::current_path();
    TypedPaths() {
        fs::create_directories(here / "sub");
        std::ofstream(here / "b.txt") << "typed";
        fs::current_path(here);
    }
    // The working directory belongs to the whole process, so it is put back here, before the Pack
    // base and its harness are torn down.
    ~TypedPaths() { fs::current_path(before); }
};
}  // namespace

TEST(FileUtils, TypedPathsAreTakenFromTheCurrentDirectoryFirstThenFromTheAssets) {
    TypedPaths t;
    // Asks the system for the path instead of using t.here, because the two can be spelled
    // differently when a symbolic link is involved.
    const std::string here = fs::current_path().string();
    using Kind = FileUtils::PathKind;
    // One typed path, the kind asked for and the expected answer. "sub" appears twice because the
    // kind matters: it is found as a directory and refused as a file.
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
        // A fresh capture for each case keeps its line count apart from the cases before it.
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
    // The typed file resolves to an absolute path and so skips the hook, although the pack has a
    // "b.txt" too. "ui/a.txt" resolves to a pack name and comes back in capitals.
    EXPECT_EQ(fu->getStringFromFile(fu->resolveUserPath("b.txt")), "typed");
    EXPECT_EQ(fu->getStringFromFile(fu->resolveUserPath("ui/a.txt")), "FROM RES");
}

TEST(FileUtils, WritablePathIsAFreshDirectoryInTests) {
    Harness h;
    const std::string& w = FileUtils::getInstance()->getWritablePath();
    // The trailing slash is relied on: the tests here append file names to the path directly.
    EXPECT_EQ(w.back(), '/');
    EXPECT_TRUE(fs::is_directory(w));
    EXPECT_TRUE(fs::is_empty(w));
}
