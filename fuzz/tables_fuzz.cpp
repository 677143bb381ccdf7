// libFuzzer target: any bytes as one of the game's XML data tables, through every
// table reader the player data uses (read as an asset, as the game does).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/data/DataTables.h"

namespace {

// Every name is the fuzzer's input.
class InputStore : public engine::AssetStore {
public:
    std::vector<uint8_t> bytes;
    bool exists(const std::string&) const override { return true; }
    engine::ReadStatus read(const std::string&, std::vector<uint8_t>& out) const override {
        out = bytes;
        return engine::ReadStatus::OK;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    static auto store = [] {
        auto s = std::make_shared<InputStore>();
        engine::FileUtils::getInstance()->setAssetStore(s);
        return s;
    }();
    (void)quiet;
    store->bytes.assign(data, data + size);
    const std::string file = "data/fuzz.xml";
    data_tables::readTaskAwards(file);
    data_tables::readItemNames(file);
    data_tables::readKeyedTexts(file, "name", "text");
    data_tables::readSkillPoint(file, 1);
    data_tables::ItemCounts counts;
    data_tables::addLevelAward(file, 1, counts);
    return 0;
}
