// WAV and Ogg Vorbis (libvorbisfile) decoding from bytes. The fixtures are 440 Hz
// tones at half amplitude (two tones for stereo) made with sox, and oggenc for the mono Ogg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/audio/SoundDecoder.h"

using engine::PcmSound;
using testing_support::LogCapture;

namespace {

std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(testing_support::fixturePath("audio/" + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

PcmSound decoded(const std::string& name) {
    auto bytes = fixture(name);
    PcmSound pcm;
    EXPECT_TRUE(engine::decodeSound(bytes.data(), bytes.size(), pcm, name)) << name;
    return pcm;
}

// Root-mean-square distance of one channel from a sine of `hz` at half amplitude, relative to full scale.
double distanceFromTone(const PcmSound& pcm, int channel, double hz) {
    double sum = 0;
    for (size_t i = 0; i < pcm.frames(); ++i) {
        double want = 0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / pcm.sampleRate);
        double got = pcm.samples[i * pcm.channels + channel] / 32768.0;
        sum += (got - want) * (got - want);
    }
    return std::sqrt(sum / pcm.frames());
}

}  // namespace

TEST(SoundDecoder, DecodesWavAndOggFixtures) {
    struct Case {
        const char* file;
        int channels, rate;
        size_t frames;
        double leftHz, rightHz;
        double tolerance;  // lossy Ogg is further from the ideal tone
    };
    const Case cases[] = {
        {"tone_mono8.wav", 1, 8000, 400, 440, 0, 0.01},
        {"tone_mono16.wav", 1, 8000, 400, 440, 0, 0.002},
        {"tone_stereo16.wav", 2, 11025, 551, 440, 880, 0.002},
        {"tone_mono.ogg", 1, 8000, 2000, 440, 0, 0.05},
        {"tone_stereo.ogg", 2, 22050, 4410, 330, 660, 0.05},
    };
    for (const Case& c : cases) {
        PcmSound pcm = decoded(c.file);
        EXPECT_EQ(pcm.channels, c.channels) << c.file;
        EXPECT_EQ(pcm.sampleRate, c.rate) << c.file;
        EXPECT_EQ(pcm.frames(), c.frames) << c.file;
        EXPECT_LT(distanceFromTone(pcm, 0, c.leftHz), c.tolerance) << c.file;
        if (c.channels == 2) {
            EXPECT_LT(distanceFromTone(pcm, 1, c.rightHz), c.tolerance) << c.file;
        }
    }
}

TEST(SoundDecoder, StreamReadsTheSameSamplesInPiecesAndRewinds) {
    for (const char* file : {"tone_mono.ogg", "tone_stereo16.wav"}) {
        PcmSound whole = decoded(file);
        auto stream = engine::SoundStream::open(fixture(file), file);
        ASSERT_NE(stream, nullptr) << file;
        EXPECT_EQ(stream->channels(), whole.channels);
        EXPECT_EQ(stream->sampleRate(), whole.sampleRate);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<int16_t> all, piece(300 * stream->channels());
            while (size_t n = stream->read(piece.data(), 300))
                all.insert(all.end(), piece.begin(), piece.begin() + n * stream->channels());
            EXPECT_EQ(all, whole.samples) << file << " pass " << pass;
            stream->rewind();
        }
    }
}

TEST(SoundDecoder, RefusesBadBytesWithALogLine) {
    auto wav = fixture("tone_mono16.wav");
    auto ogg = fixture("tone_mono.ogg");
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        auto w = wav;
        std::copy(bytes.begin(), bytes.end(), w.begin() + at);
        return w;
    };
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"RIFF but not WAVE", patched(8, {'A', 'V', 'I', ' '})},
        {"float samples", patched(20, {3, 0})},
        {"24 bits", patched(34, {24, 0})},
        {"six channels", patched(22, {6, 0})},
        {"no data chunk", patched(36, {'j', 'u', 'n', 'k'})},
        {"header only", std::vector<uint8_t>(wav.begin(), wav.begin() + 44)},
        {"Ogg magic, then garbage", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 1, 2, 3, 4, 5}},
        {"Ogg cut after its first page", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 64)},
    };
    for (const auto& [what, bytes] : cases) {
        LogCapture log;
        PcmSound pcm;
        EXPECT_FALSE(engine::decodeSound(bytes.data(), bytes.size(), pcm, "bad.snd")) << what;
        EXPECT_TRUE(pcm.samples.empty()) << what;
        EXPECT_EQ(log.count("bad.snd"), 1u) << what;
        EXPECT_EQ(engine::SoundStream::open(bytes, "bad.snd"), nullptr) << what;
    }
}

TEST(SoundDecoder, WavWithAnOversizedDataChunkKeepsWhatIsThere) {
    // Writers that stream to a pipe never fix the size up.
    auto wav = fixture("tone_mono16.wav");
    std::fill(wav.begin() + 40, wav.begin() + 44, 0xFF);
    PcmSound pcm;
    ASSERT_TRUE(engine::decodeWav(wav.data(), wav.size(), pcm, "streamed.wav"));
    EXPECT_EQ(pcm.frames(), 400u);
}

TEST(SoundDecoder, OggWithAnImpossibleCommentCountIsRefused) {
    // A count no allocation can hold: the decoder would free a list it never got.
    auto ogg = fixture("tone_mono.ogg");
    const std::string marker = "\x03vorbis";
    auto it = std::search(ogg.begin(), ogg.end(), marker.begin(), marker.end());
    ASSERT_NE(it, ogg.end());
    size_t vendorAt = size_t(it - ogg.begin()) + marker.size();
    size_t vendorLength = ogg[vendorAt] | (ogg[vendorAt + 1] << 8);
    size_t countAt = vendorAt + 4 + vendorLength;
    const uint8_t huge[] = {0x00, 0x00, 0x00, 0x40};
    std::copy(std::begin(huge), std::end(huge), ogg.begin() + countAt);
    LogCapture log;
    PcmSound pcm;
    EXPECT_FALSE(engine::decodeOgg(ogg.data(), ogg.size(), pcm, "comments.ogg"));
    EXPECT_EQ(log.count("comments.ogg"), 1u);
}

TEST(SoundDecoder, BrokenCodebooksAreRefusedWithoutLeaking) {
    const struct {
        const char* file;
        const char* why;  // in the log line
    } cases[] = {
        // Found by fuzz/sound_fuzz.cpp with the decoder used before; the sanitizer
        // build checks that nothing is lost.
        {"broken_codebook.ogg", "cannot read Ogg Vorbis"},
        // 910 bytes declaring 64 codebooks of 8 Mi entries: libvorbis alone spends over
        // a second and half a gigabyte on it; the decoder before spun in its set-up.
        {"../regression/ogg_huge_codebooks.ogg", "codebook entries"},
    };
    for (const auto& c : cases) {
        auto ogg = fixture(c.file);
        ASSERT_FALSE(ogg.empty()) << c.file;
        LogCapture log;
        PcmSound pcm;
        EXPECT_FALSE(engine::decodeOgg(ogg.data(), ogg.size(), pcm, "codebook.ogg")) << c.file;
        EXPECT_EQ(engine::SoundStream::open(ogg, "codebook.ogg"), nullptr) << c.file;
        EXPECT_EQ(log.count("codebook.ogg"), 2u) << c.file;
        EXPECT_EQ(log.count(c.why), 2u) << c.file;
    }
}

TEST(SoundDecoder, SoundsOverTheLengthLimitAreRefusedWhole) {
    // Each fixture is refused one sample under its length and decodes at it.
    for (const char* file : {"tone_mono16.wav", "tone_stereo16.wav", "tone_mono.ogg", "tone_stereo.ogg"}) {
        auto bytes = fixture(file);
        size_t samples = decoded(file).samples.size();
        LogCapture log;
        PcmSound pcm;
        EXPECT_FALSE(engine::decodeSound(bytes.data(), bytes.size(), pcm, file, {samples - 1})) << file;
        EXPECT_TRUE(pcm.samples.empty()) << file;
        EXPECT_EQ(log.count("over the limit"), 1u) << file;
        EXPECT_TRUE(engine::decodeSound(bytes.data(), bytes.size(), pcm, file, {samples})) << file;
    }
}

TEST(SoundDecoder, ChainedOggStopsWhereTheLayoutChanges) {
    // A mono part chained to a stereo one: read as the mono the stream was opened
    // as, the stereo part would be noise at half speed. The mono part plays, then a log line.
    auto mono = fixture("tone_mono.ogg"), stereo = fixture("tone_stereo.ogg");
    std::vector<uint8_t> chained = mono;
    chained.insert(chained.end(), stereo.begin(), stereo.end());
    LogCapture log;
    PcmSound pcm;
    ASSERT_TRUE(engine::decodeOgg(chained.data(), chained.size(), pcm, "chained.ogg"));
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.samples, decoded("tone_mono.ogg").samples);
    EXPECT_EQ(log.count("changes to 2 channels"), 1u);
}
