// Every sound the game ships decodes: effects whole, music as the stream it plays from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/audio/SoundDecoder.h"

// Effects are decoded in full, while music is opened as a stream and only its first 4096 frames
// are read.
TEST(ShippedSounds, EveryFileDecodes) {
    namespace fs = std::filesystem;
    int files = 0;
    testing_support::LogCapture log;
    for (const auto& entry : fs::directory_iterator(testing_support::sourcePath("assets/sound"))) {
        std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        if (entry.path().extension() == ".wav") {
            engine::PcmSound pcm;
            ASSERT_TRUE(engine::decodeWav(bytes.data(), bytes.size(), pcm, name)) << name;
            EXPECT_GT(pcm.frames(), 0u) << name;
        } else if (entry.path().extension() == ".ogg") {
            auto stream = engine::SoundStream::open(bytes, name);
            ASSERT_NE(stream, nullptr) << name;
            // The buffer holds one sample per channel for each frame, 8192 for stereo, while
            // read() takes and returns frames. A track shorter than 4096 frames would therefore
            // fail.
            std::vector<int16_t> piece(4096 * stream->channels());
            EXPECT_EQ(stream->read(piece.data(), 4096), 4096u) << name;
        } else {
            continue;
        }
        ++files;
    }
    // Files with other extensions are skipped before the count, so a folder without a single .wav
    // or .ogg fails here instead of passing unchecked.
    EXPECT_GT(files, 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}
