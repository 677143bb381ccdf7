/*
 * Turns names relative to the fixtures or source folder into full paths, from directory macros
 * that must be defined when this is compiled.
 */
#include "TestPaths.h"

namespace testing_support {

std::string fixturePath(const std::string& relative) {
    return std::string(BERRYTREK_FIXTURES_DIR) + "/" + relative;
}

std::string thirdPartyPath(const std::string& relative) {
    return fixturePath("third_party/" + relative);
}

std::string packedAssetsPath() {
    return BERRYTREK_PACKED_ASSETS_DIR;
}

std::string sourcePath(const std::string& relative) {
    return std::string(BERRYTREK_SOURCE_DIR) + "/" + relative;
}

}  // namespace testing_support
