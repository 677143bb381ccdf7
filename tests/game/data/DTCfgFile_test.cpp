#include "game/data/DTCfgFile.h"

#include <gtest/gtest.h>
#include <functional>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "GameTestEnv.h"
#include "LogCapture.h"
#include "engine/platform/StorageSync.h"

using game_testing::GameTestEnv;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so env has to stay above cfg: the default store is
    // looked up only once the environment it takes its path from exists.
    GameTestEnv env;
    DTCfgFile& cfg = *DTCfgFile::defaultConfigure();
    bool exists(const std::string& path) const { return std::filesystem::exists(path); }
};

TEST_F(ProfileTest, LivesInTheWritableDirectory) {
    EXPECT_EQ(cfg.getPath(), env.profilePath());
    EXPECT_EQ(DTCfgFile("/tmp/elsewhere.json").getPath(), "/tmp/elsewhere.json");
}

// The default passed for the second read is true, so the false can only come from the stored 0.
TEST_F(ProfileTest, BooleansAreStoredAsOneAndZeroAndReadBack) {
    ASSERT_TRUE(cfg.setBoolForKey("guide_skill", true));
    ASSERT_TRUE(cfg.setBoolForKey("sound_effect_on", false));
    EXPECT_EQ(env.readProfile(), R"({"guide_skill":1,"sound_effect_on":0})");
    EXPECT_TRUE(cfg.getBoolForKey("guide_skill"));
    EXPECT_FALSE(cfg.getBoolForKey("sound_effect_on", true));
    EXPECT_EQ(cfg.getIntegerForKey("guide_skill"), 1);
}

// Setting "a" a second time replaces its value in place, so it stays ahead of "b" instead of
// moving to the end.
TEST_F(ProfileTest, UpdateKeepsMemberOrderAndAppendsNewKeys) {
    cfg.setIntegerForKey("a", 1);
    cfg.setIntegerForKey("b", 2);
    cfg.setIntegerForKey("a", 3);
    cfg.setStringForKey("c", "x");
    EXPECT_EQ(env.readProfile(), R"({"a":3,"b":2,"c":"x"})");
}

TEST_F(ProfileTest, ValuesAreWrittenInTheirJsonForm) {
    struct Case {
        std::function<void()> set;
        const char* json;
    };
    // The doubles keep a fraction even for 1.0, which would otherwise come back as an integer.
    // 5000000000 lies beyond 32 bits, and 0.5f is exact in binary, so widening it to double adds
    // no digits.
    const Case cases[] = {
        {[&] { cfg.setIntegerForKey("k", -42); }, R"({"k":-42})"},
        {[&] { cfg.setInteger64ForKey("k", 5000000000LL); }, R"({"k":5000000000})"},
        {[&] { cfg.setDoubleForKey("k", 1.0); }, R"({"k":1.0})"},
        {[&] { cfg.setDoubleForKey("k", 0.1); }, R"({"k":0.1})"},
        {[&] { cfg.setFloatForKey("k", 0.5f); }, R"({"k":0.5})"},
        {[&] { cfg.setStringForKey("k", "a \"b\"\n"); }, R"({"k":"a \"b\"\n"})"},
    };
    for (const Case& c : cases) {
        // Clearing first leaves "k" as the sole member, so the whole file can be compared with the
        // case's text.
        cfg.clear();
        c.set();
        EXPECT_EQ(env.readProfile(), c.json);
    }
}

TEST_F(ProfileTest, GettersReadTheirOwnTypeOnly) {
    env.writeProfile(R"({"s":"text","i":7,"d":2.5,"big":5000000000,"t":true})");
    // The default 9 occurs nowhere in the profile, so getting it back proves that the stored value
    // was refused, not converted.
    EXPECT_EQ(cfg.getIntegerForKey("s", 9), 9);
    EXPECT_EQ(cfg.getIntegerForKey("i"), 7);
    // 2.5 is not cut to 2, and 5000000000 is not wrapped into an int. Widening does work: the
    // integer 7 reads as the double 7.0 below.
    EXPECT_EQ(cfg.getIntegerForKey("d", 9), 9);
    EXPECT_EQ(cfg.getIntegerForKey("big", 9), 9);
    EXPECT_EQ(cfg.getInteger64ForKey("big"), 5000000000LL);
    EXPECT_DOUBLE_EQ(cfg.getDoubleForKey("i"), 7.0);
    EXPECT_FLOAT_EQ(cfg.getFloatForKey("d"), 2.5f);
    EXPECT_EQ(cfg.getStringForKey("i", "def"), "def");
    EXPECT_EQ(cfg.getStringForKey("s"), "text");
    // JSON true is not a number, so it reads as the default.
    EXPECT_FALSE(cfg.getBoolForKey("t"));
    EXPECT_EQ(cfg.getIntegerForKey("missing", 4), 4);
}

TEST_F(ProfileTest, NullKeyGivesDefaultAndWritesNothing) {
    EXPECT_EQ(cfg.getIntegerForKey(nullptr, 3), 3);
    EXPECT_EQ(cfg.getStringForKey(nullptr, "d"), "d");
    EXPECT_FALSE(cfg.setIntegerForKey(nullptr, 1));
    // A refused set must not create a profile as a side effect.
    EXPECT_FALSE(exists(env.profilePath()));
}

// Valid JSON but no object is no profile: kept aside as broken, not overwritten by a first run.
TEST_F(ProfileTest, AProfileWhoseTopIsNoObjectIsKeptAsideAndReplacedOnSet) {
    for (const char* text : {"[1]", "5", "\"item_100\"", "null", "true", R"([{"item_100":5000}])"}) {
        SCOPED_TRACE(text);
        env.writeProfile(text);
        testing_support::LogCapture log;
        EXPECT_EQ(cfg.getIntegerForKey("k", 5), 5);
        EXPECT_EQ(log.count("is not a JSON object"), 1u) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(game_testing::readFile(cfg.getCorruptPath()), text);
        EXPECT_FALSE(exists(env.profilePath()));
        ASSERT_TRUE(cfg.setIntegerForKey("k", 2));
        EXPECT_EQ(env.readProfile(), R"({"k":2})");
    }
}

// Each getter takes its own type only; any other value is the default, logged once with its key.
TEST_F(ProfileTest, AValueOfTheWrongTypeIsLoggedWithItsKeyAndReadsTheDefault) {
    env.writeProfile(R"({"s":"20","d":20.5,"big":2147483648,"nan":NaN,"t":true,"n":null,"a":[1],)"
                     R"("huge":1e30,"i":7,"str":"x","word":"many"})");
    struct Case {
        std::function<bool()> readsAsExpected;
        const char* logged;  // null: nothing
    };
    const Case cases[] = {
        {[&] { return cfg.getIntegerForKey("s", -1) == -1; }, R"("s" holds "20", not an integer)"},
        {[&] { return cfg.getIntegerForKey("d", -1) == -1; }, R"("d" holds 20.5, not an integer)"},
        {[&] { return cfg.getIntegerForKey("big", -1) == -1; }, R"("big" holds 2147483648, not an integer)"},
        {[&] { return cfg.getIntegerForKey("nan", -1) == -1; }, R"("nan" holds NaN, not an integer)"},
        {[&] { return !cfg.getBoolForKey("t"); }, R"("t" holds true, not an integer)"},
        {[&] { return cfg.getInteger64ForKey("n", -1) == -1; }, R"("n" holds null, not a 64-bit integer)"},
        {[&] { return cfg.getInteger64ForKey("huge", -1) == -1; },
         R"("huge" holds 1e30, not a 64-bit integer)"},
        {[&] { return cfg.getDoubleForKey("word", -1) == -1; }, R"("word" holds "many", not a number)"},
        {[&] { return cfg.getStringForKey("i", "d") == "d"; }, R"("i" holds 7, not a string)"},
        {[&] { return cfg.getStringForKey("a", "d") == "d"; }, R"("a" holds an array, not a string)"},
        // Values of the getter's own type, and keys not there at all, say nothing.
        {[&] { return cfg.getInteger64ForKey("big") == 2147483648LL; }, nullptr},
        {[&] { return cfg.getDoubleForKey("d") == 20.5; }, nullptr},
        {[&] { return cfg.getStringForKey("str") == "x"; }, nullptr},
        {[&] { return cfg.getIntegerForKey("missing", 3) == 3; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged ? c.logged : "nothing");
        testing_support::LogCapture log;
        EXPECT_TRUE(c.readsAsExpected());
        ASSERT_EQ(log.lines().size(), c.logged ? 1u : 0u) << ::testing::PrintToString(log.lines());
        if (c.logged) {
            EXPECT_EQ(log.count(c.logged), 1u) << log.lines()[0];
            // A key read again is not logged again.
            EXPECT_TRUE(c.readsAsExpected());
            EXPECT_EQ(log.lines().size(), 1u);
        }
    }
}

TEST_F(ProfileTest, UnparsableProfileIsKeptAsideAndKeepsTheValuesBeforeTheFault) {
    struct Case {
        const char* broken;
        const char* kept;  // the profile afterwards; empty: no profile
    };
    const Case cases[] = {
        // Cut off in a key: every value before it stays.
        {R"({"item_100":900,"cur_max_level":12,"star_1":3,"last_login_da)",
         R"({"item_100":900,"cur_max_level":12,"star_1":3})"},
        {R"({"cur_max_level":12,)", R"({"cur_max_level":12})"},
        // Cut off in a number or a string: a shorter number is not the stored one.
        {R"({"item_100":900,"cur_max_level":1)", R"({"item_100":900})"},
        {R"({"a":1,"last_login_date":"2024-01)", R"({"a":1})"},
        // A value followed by garbage is not trusted; nested values are not the game's.
        {R"({"a":1,"b":2 x})", R"({"a":1})"},
        {R"({"a":1,"n":{"x":2},"b":"s",)", R"({"a":1,"b":"s"})"},
        {R"({"a":1}})", R"({"a":1})"},
        // An editor's byte order mark, which a whole profile may carry too.
        {"\xEF\xBB\xBF{\"a\":1,\"b", R"({"a":1})"},
        // Nothing to keep: no profile, defaults apply.
        {R"([1,2)", ""},
        {R"({"a)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        // The copy from the previous case is removed, so the one compared below was made by this
        // case.
        std::filesystem::remove(cfg.getCorruptPath());
        env.writeProfile(c.broken);
        testing_support::LogCapture log;
        // No case holds "zz", so this read gives its default whatever was recovered. It is also
        // the first read, the one that sets the broken file aside and writes the kept values back.
        EXPECT_EQ(cfg.getIntegerForKey("zz", 7), 7);
        EXPECT_EQ(log.count("not valid JSON"), 1u) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(game_testing::readFile(cfg.getCorruptPath()), c.broken);
        EXPECT_EQ(exists(env.profilePath()), *c.kept != '\0');
        if (*c.kept) {
            EXPECT_EQ(env.readProfile(), c.kept);
        }
        // Later reads see the kept values without another report.
        cfg.getIntegerForKey("a");
        // The log covers both reads, so a count still at 1 means that the second found a valid
        // profile, or none.
        EXPECT_EQ(log.count("not valid JSON"), 1u);
    }
}

TEST_F(ProfileTest, AProfileCutOffKeepsThePlayersGoldAndLevelAcrossASet) {
    env.writeProfile(R"({"item_100":900,"cur_max_level":12,"star_1":3,"star_2":)");
    EXPECT_EQ(cfg.getIntegerForKey("item_100"), 900);
    EXPECT_EQ(cfg.getIntegerForKey("cur_max_level"), 12);
    // The value of "star_2" was cut off, so the key is dropped and the caller's -1 comes back. The
    // set below then appends it as a new key after the three recovered ones.
    EXPECT_EQ(cfg.getIntegerForKey("star_2", -1), -1);
    ASSERT_TRUE(cfg.setIntegerForKey("star_2", 2));
    EXPECT_EQ(env.readProfile(), R"({"item_100":900,"cur_max_level":12,"star_1":3,"star_2":2})");
    // The copy still holds the broken text after the set, so nothing that was cut away is lost for
    // good.
    EXPECT_EQ(game_testing::readFile(cfg.getCorruptPath()),
              R"({"item_100":900,"cur_max_level":12,"star_1":3,"star_2":)");
}

TEST_F(ProfileTest, DeeplyNestedProfileReadsDefaultsWithoutRunningOutOfStack) {
    // Parsed recursively, a million brackets overflow the stack before the file
    // could be reported as broken.
    const size_t depth = 1 << 20;
    // The first text closes all of its 1048576 brackets and the second closes none, so both a
    // complete and a cut off document go through the parser at this depth.
    env.writeProfile(std::string(depth, '[') + std::string(depth, ']'));
    EXPECT_EQ(cfg.getIntegerForKey("k", 5), 5);
    env.writeProfile(std::string(depth, '['));
    EXPECT_EQ(cfg.getIntegerForKey("k", 5), 5);
    EXPECT_TRUE(exists(cfg.getCorruptPath()));
}

// 200 000 brackets parse (the parse is iterative), but writing them back recursed until the stack
// ran out, and the file stayed: every later start crashed too.
TEST_F(ProfileTest, AMemberNestedTooDeepIsKeptAsideAndTheWholeValuesStay) {
    const std::string deep =
        game_testing::readFile(testing_support::fixturePath("profiles/nested_200000_deep.profile"));
    ASSERT_GT(deep.size(), 400000u);
    testing_support::LogCapture log;
    EXPECT_EQ(cfg.getIntegerForKey("item_100"), 0);
    env.writeProfile(deep);
    EXPECT_EQ(cfg.getIntegerForKey("item_100"), 5000);
    EXPECT_EQ(cfg.getIntegerForKey("cur_max_level"), 35);
    EXPECT_EQ(log.count("nested deeper than"), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(game_testing::readFile(cfg.getCorruptPath()) == deep);
    ASSERT_TRUE(cfg.setIntegerForKey("star_1", 3));
    EXPECT_EQ(env.readProfile(), R"({"item_100":5000,"cur_max_level":35,"star_1":3})");
    // Nesting a few levels deep is no fault.
    env.writeProfile(R"({"a":{"b":[[{"c":1}]]},"k":2})");
    ASSERT_TRUE(cfg.setIntegerForKey("k", 3));
    EXPECT_EQ(env.readProfile(), R"({"a":{"b":[[{"c":1}]]},"k":3})");
}

// One slot for the broken profile lost the first one kept when a second one came.
TEST_F(ProfileTest, TheNewestFewBrokenProfilesAreAllKept) {
    const int kept = DTCfgFile::kKeptBrokenProfiles;
    ASSERT_GE(kept, 3);
    auto broken = [](int n) { return R"({"item_100":)" + std::to_string(n); };
    for (int n = 1; n <= kept + 2; ++n) {
        env.writeProfile(broken(n));
        EXPECT_EQ(cfg.getIntegerForKey("item_100", -1), -1);
    }
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(env.harness.writablePath()))
        if (entry.path().filename().string().rfind(std::string(DTCfgFile::kDefaultName) + ".corrupt", 0) == 0)
            found.push_back(game_testing::readFile(entry.path()));
    std::sort(found.begin(), found.end());
    std::vector<std::string> newest;
    for (int n = 3; n <= kept + 2; ++n)
        newest.push_back(broken(n));
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(found, newest);
    EXPECT_EQ(game_testing::readFile(cfg.getCorruptPath()), broken(kept + 2));
}

// Reads come from memory; a file replaced or removed behind the store's back (a test, the
// simulator's restart, a second store on the same file) is read again at the next use.
TEST_F(ProfileTest, ReadsFollowTheFileWhenItIsReplacedOrRemoved) {
    ASSERT_TRUE(cfg.setIntegerForKey("k", 1));
    EXPECT_EQ(cfg.getIntegerForKey("k"), 1);
    env.writeProfile(R"({"k":2})");
    EXPECT_EQ(cfg.getIntegerForKey("k"), 2);
    DTCfgFile other(cfg.getPath());
    EXPECT_EQ(other.getIntegerForKey("k"), 2);
    ASSERT_TRUE(other.setIntegerForKey("k", 3));
    EXPECT_EQ(cfg.getIntegerForKey("k"), 3);
    std::filesystem::remove(cfg.getPath());
    EXPECT_EQ(cfg.getIntegerForKey("k", 9), 9);
    ASSERT_TRUE(cfg.setIntegerForKey("j", 4));
    EXPECT_EQ(env.readProfile(), R"({"j":4})");
}

TEST_F(ProfileTest, NumbersBeyondADoubleSurviveTheNextWrite) {
    // Found by fuzz/profile_fuzz.cpp: 31e308 reads as infinity (1e999 is refused),
    // and the JSON writer stopped there, so the next set wrote a truncated profile
    // and lost every key.
    env.writeProfile(R"({"big":31e308,"star_1":3})");
    // Any set rewrites the whole document, so the infinity read for "big" has to be written out
    // again along with the new key.
    ASSERT_TRUE(cfg.setIntegerForKey("star_2", 2));
    EXPECT_EQ(cfg.getIntegerForKey("star_1"), 3);
    EXPECT_EQ(cfg.getIntegerForKey("star_2"), 2);
    EXPECT_EQ(cfg.getDoubleForKey("big"), std::numeric_limits<double>::infinity());
    ASSERT_TRUE(cfg.setDoubleForKey("nan", std::nan("")));
    // NaN compares unequal to itself, so an equality check could not be used here.
    EXPECT_TRUE(std::isnan(cfg.getDoubleForKey("nan")));
    EXPECT_EQ(cfg.getIntegerForKey("star_1"), 3);
    // A copy here would mean that a file written with infinity or NaN in it had failed to parse on
    // a later read.
    EXPECT_FALSE(exists(cfg.getCorruptPath()));
}

TEST_F(ProfileTest, EmptyProfileIsReportedRemovedAndReadsDefaults) {
    env.writeProfile("");
    testing_support::LogCapture log;
    EXPECT_EQ(cfg.getIntegerForKey("k", 1), 1);
    EXPECT_FALSE(exists(env.profilePath()));
    // An empty file holds nothing worth keeping, so it is removed without a copy.
    EXPECT_FALSE(exists(cfg.getCorruptPath()));
    EXPECT_EQ(log.count("is empty"), 1u) << ::testing::PrintToString(log.lines());
    // A profile that is not there yet (a first run) is no fault.
    EXPECT_EQ(cfg.getIntegerForKey("k", 1), 1);
    // This counts the wider "profile:" prefix, so a message of another kind from the second read
    // would show up as well.
    EXPECT_EQ(log.count("profile:"), 1u);
}

TEST_F(ProfileTest, WritesLeaveNoTemporaryFileBehind) {
    cfg.setIntegerForKey("k", 1);
    cfg.setIntegerForKey("k", 2);
    // Every entry of the directory must be the profile itself, which catches a leftover under any
    // name, not just ".tmp".
    for (const auto& entry : std::filesystem::directory_iterator(env.harness.writablePath()))
        EXPECT_EQ(entry.path().filename(), DTCfgFile::kDefaultName);
}

TEST_F(ProfileTest, TemporaryFileOfAKilledWriteIsRemovedAtTheNextStart) {
    cfg.setIntegerForKey("k", 1);
    std::string temp = cfg.getPath() + ".tmp";
    { std::ofstream(temp) << "{\"k\":"; }
    // Dropping the default store and asking for it again plays the part of a restart. From here on
    // the test goes through reopened, since cfg was bound to the store before that.
    DTCfgFile::destroyDefault();
    DTCfgFile& reopened = *DTCfgFile::defaultConfigure();
    EXPECT_FALSE(exists(temp));
    EXPECT_EQ(reopened.getIntegerForKey("k"), 1);
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldProfileWhole) {
    cfg.setStringForKey("last_login_date", "2024-01-05 10:00:00");
    std::string before = env.readProfile();
    // The temporary file cannot be created: the write fails before touching the profile.
    std::filesystem::create_directory(cfg.getPath() + ".tmp");
    EXPECT_FALSE(cfg.setStringForKey("last_login_date", "2024-01-06 10:00:00"));
    EXPECT_EQ(env.readProfile(), before);
    // The getter gives the old date too, so the refused value does not linger in memory either.
    EXPECT_EQ(cfg.getStringForKey("last_login_date"), "2024-01-05 10:00:00");
}

// The browser build saves its file system to the browser's storage from this hook.
TEST_F(ProfileTest, EachCompletedWriteAsksOnceForAStorageSyncWithTheFileInPlace) {
    std::vector<std::string> seen;
    // The hook reads the profile at the moment it is called, so seen records what a sync would
    // have saved, not just that one was asked for.
    engine::setStorageSyncHook([&] { seen.push_back(env.readProfile()); });
    cfg.setIntegerForKey("k", 1);
    DTCfgFile::Batch batch = cfg.beginBatch();
    batch.setIntegerForKey("a", 2);
    batch.setIntegerForKey("b", 3);
    // Two batched sets make one write and so one sync. With the single set before it that makes
    // two, and the failing set below adds none.
    batch.commit();
    std::filesystem::create_directory(cfg.getPath() + ".tmp");
    EXPECT_FALSE(cfg.setIntegerForKey("k", 4));
    // The hook refers to the local seen, so it is removed before the test can end, including by
    // the ASSERT below.
    engine::setStorageSyncHook(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], R"({"k":1})");
    EXPECT_EQ(seen[1], env.readProfile());
}

TEST_F(ProfileTest, ClearRemovesTheFile) {
    // There is no profile yet, and clearing nothing still counts as success.
    EXPECT_TRUE(cfg.clear());
    cfg.setIntegerForKey("k", 1);
    EXPECT_TRUE(cfg.clear());
    EXPECT_FALSE(exists(env.profilePath()));
    EXPECT_EQ(cfg.getIntegerForKey("k", 8), 8);
}

TEST_F(ProfileTest, BatchWritesTheSameFileAsItsSets) {
    env.writeProfile(R"({"b":0,"a":1})");
    DTCfgFile::Batch batch = cfg.beginBatch();
    batch.setIntegerForKey("a", 5);
    batch.setBoolForKey("c", true);
    batch.setStringForKey("d", "x");
    batch.setDoubleForKey("e", 0.25);
    batch.setInteger64ForKey("f", -1);
    // Batched sets stay off the disk until commit.
    EXPECT_EQ(env.readProfile(), R"({"b":0,"a":1})");
    ASSERT_TRUE(batch.commit());
    std::string batched = env.readProfile();

    // The single sets must start from the same text as the batch did. Both then give b, a, c, d,
    // e, f: the existing members keep their places, with "a" now 5, and the new ones follow in the
    // order they were set.
    env.writeProfile(R"({"b":0,"a":1})");
    cfg.setIntegerForKey("a", 5);
    cfg.setBoolForKey("c", true);
    cfg.setStringForKey("d", "x");
    cfg.setDoubleForKey("e", 0.25);
    cfg.setInteger64ForKey("f", -1);
    EXPECT_EQ(batched, env.readProfile());
}

// A relative profile folder (berrytrek-sim --profile-dir p) was looked up among the assets: the
// profile was never read, and the first save put a new player's profile over it.
TEST(ProfileInARelativeFolder, IsReadAndWrittenAsAFileUnderTheCurrentDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    for (const char* folder : {"p", "./q/"}) {
        SCOPED_TRACE(folder);
        std::string here = (std::filesystem::temp_directory_path() / "berrytrek-relative-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(here.data()));
        std::filesystem::current_path(here);
        {
            std::filesystem::create_directories(folder);
            game_testing::writeFile(std::string(folder) + "/" + DTCfgFile::kDefaultName,
                                    R"({"firstSaveData":1,"cur_max_level":35,"item_100":5000})");
            engine::Harness::Options options = game_testing::assetsAt(testing_support::sourcePath("assets"));
            options.writablePath = folder;
            GameTestEnv env(options);
            testing_support::LogCapture log;
            TTDataManager* data = TTDataManager::getInstance();
            EXPECT_EQ(data->getCurMaxLevel(), 35);
            EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 5000);
            data->saveData();
            EXPECT_EQ(log.count("asset"), 0u) << ::testing::PrintToString(log.lines());
        }
        std::filesystem::current_path(before);
        const std::string saved = game_testing::readFile(here + "/" + folder + "/" + DTCfgFile::kDefaultName);
        EXPECT_NE(saved.find(R"("cur_max_level":35)"), std::string::npos) << saved;
        EXPECT_NE(saved.find(R"("item_100":5000)"), std::string::npos) << saved;
        std::filesystem::remove_all(here);
    }
}

}  // namespace
