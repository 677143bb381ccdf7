#include "game/services/GameFiles.h"

#include <algorithm>
#include <string>

#include "engine/io/FileUtils.h"
#include "game/cipher/AssetCipher.h"

namespace game_files {

void addSearchPaths() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string res = "res";
    const auto& paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), res) == paths.end()) files->addSearchPath(res);
}

void setUp() {
    // Packaged assets are stored enciphered; every loader sees them plain.
    asset_cipher::installAssetDecipher();
    addSearchPaths();
}

}  // namespace game_files
