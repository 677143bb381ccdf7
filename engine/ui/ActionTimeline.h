#pragma once
// The animation of a layout file: keyframes of named nodes over a number of
// frames, played at a frame rate. Run it on the tree the layout built, then
// play it from a frame, looping or once:
//     root->runAction(timeline); timeline->gotoFrameAndPlay(0, true);
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace engine::ui {

enum class TimelineEase {
    LINEAR,
    CONSTANT,  // holds the value until the next key
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_IN_OUT,
    BACK_IN,
    BACK_OUT,
    ELASTIC_OUT,
    BOUNCE_OUT,
    EXPO_OUT,
};
// Eased fraction for t in [0, 1].
float applyEase(TimelineEase ease, float t);
// By the name layout files use ("sineOut"); false when unknown.
bool easeFromName(const std::string& name, TimelineEase& out);

enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, COLOR, PICTURE };
bool propertyFromName(const std::string& name, TimelineProperty& out);

// One key: position and scale use x, y; rotation and opacity x; colour x, y, z
// (0..255); visibility x (0 or 1); the picture its file name.
struct TimelineKey {
    int frame = 0;
    float x = 0, y = 0, z = 0;
    std::string picture;
    TimelineEase ease = TimelineEase::LINEAR;  // from this key to the next
};

struct TimelineTrack {
    std::string node;  // a name, or a path of names "panel/title" for a name used twice
    TimelineProperty property = TimelineProperty::POSITION;
    std::vector<TimelineKey> keys;  // by frame
};

class ActionTimeline : public Action {
public:
    // `source` names the timeline in log lines (the layout file).
    static ActionTimeline* create(int durationFrames, float framesPerSecond,
                                  std::vector<TimelineTrack> tracks, const std::string& source);

    // Plays from `startFrame` to the last frame; looping starts again at `startFrame`.
    void gotoFrameAndPlay(int startFrame, bool loop = true);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Shows one frame and stops there.
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume() { _playing = !_done && _positioned; }
    bool isPlaying() const { return _playing; }
    int getDuration() const { return _duration; }
    float getFramesPerSecond() const { return _fps; }
    // Multiplies the frame rate (2 = twice as fast).
    void setTimeSpeed(float speed) { _timeSpeed = speed; }
    // Called each time the last frame is reached (every loop, or once at the end).
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrame = std::move(callback); }
    const std::vector<TimelineTrack>& getTracks() const { return _tracks; }

    void startWithTarget(Node* target) override;
    void stop() override;
    // Only a timeline played once finishes.
    bool isDone() const override { return _done; }
    void step(float dt) override;
    // Shows the frame at fraction t of the whole timeline.
    void update(float t) override;
    ActionTimeline* clone() const override;

private:
    ActionTimeline() = default;
    struct Binding {
        WeakPtr<Node> node;
        int shownPicture = -1;  // key whose picture is on the node
    };
    void bind();
    void show(float frame);
    void applyTrack(const TimelineTrack& track, Binding& binding, float frame);

    int _duration = 0;
    float _fps = 60;
    std::vector<TimelineTrack> _tracks;
    std::string _source;
    std::vector<Binding> _bindings;
    float _frame = 0;
    int _startFrame = 0, _endFrame = 0;
    float _timeSpeed = 1;
    bool _playing = false, _loop = false, _done = false;
    bool _positioned = false;  // a frame was asked for
    std::function<void()> _lastFrame;
};

}  // namespace engine::ui
