#pragma once
#include <string>

namespace testing_support {

// Our own small fixtures (tests/fixtures/...).
std::string fixturePath(const std::string& relative);
// Files made elsewhere (Tiled maps, particle files) that the loaders must read.
std::string thirdPartyPath(const std::string& relative);
// The enciphered asset store the build packs from assets/.
std::string packedAssetsPath();
// The repository root.
std::string sourcePath(const std::string& relative);

}  // namespace testing_support
