#pragma once
// Boots the engine headless for tests and tools: a null renderer that still
// walks the scene, recording audio and host, a manual wall clock, seeded
// random sources, a fresh writable directory and virtual time in 1/60 s frames.
#include <ctime>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AppConfig.h"
#include "engine/base/Clock.h"
#include "engine/base/Types.h"
#include "engine/event/TouchInput.h"
#include "engine/platform/FrameTimer.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/NullRenderer.h"

namespace engine {

class Node;

class Harness {
public:
    struct Options {
        // Directory of packaged assets ("" = none).
        std::string assetRoot;
        // Writable directory to use; "" makes a fresh temporary one, removed at the end.
        std::string writablePath;
        long seed = 1;
        // Local wall-clock start, "YYYY-MM-DD HH:MM:SS".
        std::string now = "2024-01-05 10:00:00";
        Size frameSize = appConfig().designSize;
        // Off: frames skip the scene walk (bulk play); see Director::setRenderingEnabled.
        bool render = true;
        // Off: the null renderer counts batches but keeps no copy of their quads.
        bool keepQuads = true;
    };

    static constexpr float kFrame = 1.0f / 60.0f;

    Harness();
    explicit Harness(const Options& options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Back to how the constructor left things, for many runs in one process: no scene,
    // schedules or actions, random sources and clock as at start, recordings and the
    // writable directory (when the harness made it) empty. Files and textures stay loaded.
    void restart();

    // Runs whole frames until `seconds` of virtual time have passed.
    void advance(double seconds);
    void frame();
    // Frames run so far by this harness.
    unsigned frames() const { return _frames; }
    // CPU and draw calls of the frames run; the caller resets it to start a new span.
    FrameTimer& frameStats() { return _frameStats; }

    // Input in design coordinates.
    void touchBegan(Vec2 p);
    void touchMoved(Vec2 p);
    void touchEnded(Vec2 p);
    void tap(Vec2 p);
    void drag(Vec2 from, Vec2 to, int steps = 4);
    // The back key, pressed and released.
    void back();

    // Depth-first search of the running scene by name.
    Node* find(const std::string& name) const;
    // One line a node: name, kind, position, visibility; for failing tests.
    std::string dumpTree() const;

    RecordingAudioEngine& audio() { return _audio; }
    RecordingHostBridge& host() { return _host; }
    ManualClock& clock() { return *_clock; }
    NullRenderer& renderer() { return _renderer; }
    HeadlessView& view() { return _view; }
    const std::string& writablePath() const { return _writable; }

private:
    Options _options;
    HeadlessView _view;
    NullRenderer _renderer;
    RecordingAudioEngine _audio;
    RecordingHostBridge _host;
    std::shared_ptr<ManualClock> _clock;
    TouchInput _touches;
    std::string _writable;
    bool _ownsWritable = false;
    unsigned _frames = 0;
    double _virtualTime = 0;
    FrameTimer _frameStats;
};

}  // namespace engine
