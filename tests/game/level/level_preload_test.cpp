// A level reads while it loads the pictures and layouts of its result dialogs, so the frame a
// dialog opens over the board reads none (a dialog's first reading cost that frame up to 10 ms).
#include <gtest/gtest.h>

#include <cstring>

#include "ResultStage.h"
#include "engine/io/FileUtils.h"
#include "game/cipher/AssetCipher.h"

using namespace engine;

namespace {

class ResultPreload : public ResultStage {
protected:
    int picturesAndLayoutsRead = 0;
    // The game's decipher, counting what it deciphers by its first bytes. A new hook changes
    // the asset generation, which empties the caches of read files, so it goes in first.
    void SetUp() override {
        FileUtils::getInstance()->setAssetReadHook([this](uint8_t* data, size_t length) {
            asset_cipher::decipher(data, length);
            bool png = length >= 4 && std::memcmp(data, "\x89PNG", 4) == 0;
            bool layout = length >= 1 && data[0] == '{';
            if (png || layout) ++picturesAndLayoutsRead;
        });
    }
};

TEST_F(ResultPreload, ResultDialogsAndTheOfferOpenWithoutReadingAPictureOrALayout) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "out of moves: the extra-moves offer");
        open();
        picturesAndLayoutsRead = 0;
        if (won)
            win(3);
        else
            runOutOfMoves();
        env.harness.advance(1.5);
        EXPECT_NE(scene->getChildByName(won ? "GameWinLayer" : "GiftLayer"), nullptr);
        EXPECT_EQ(picturesAndLayoutsRead, 0);
    }
}

}  // namespace
