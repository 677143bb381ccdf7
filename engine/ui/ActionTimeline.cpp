/*
 * Plays keyed tracks on the nodes below a target, each track driving one property of one node.
 * create() sorts the keys, startWithTarget() resolves node paths into bindings, and the goto calls
 * choose the position and range. step() then moves _frame by elapsed time, while update() sets it
 * from a 0 to 1 fraction; both end in show(), which applies the tracks. A goto call may come
 * before the target is known: the position is kept and shown on start.
 */
#include "engine/ui/ActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/action/Easing.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

// Easing ---------------------------------------------------------------------

float applyEase(TimelineEase ease, float t) {
    constexpr float pi = 3.14159265358979f;
    constexpr float back = 1.70158f;
    // The curves written out here, CONSTANT apart, run from 0 at t = 0 to 1 at t = 1.
    switch (ease) {
        case TimelineEase::LINEAR:
            return t;
        case TimelineEase::CONSTANT:
            // Holds the earlier key's value for the whole interval; the jump comes when
            // applyTrack() moves on to the next key.
            return 0;
        case TimelineEase::SINE_IN:
            return 1 - std::cos(t * pi / 2);
        case TimelineEase::SINE_OUT:
            return std::sin(t * pi / 2);
        case TimelineEase::SINE_IN_OUT:
            return 0.5f * (1 - std::cos(t * pi));
        case TimelineEase::QUAD_IN:
            return t * t;
        case TimelineEase::QUAD_OUT:
            return t * (2 - t);
        case TimelineEase::QUAD_IN_OUT:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case TimelineEase::CUBIC_IN:
            return t * t * t;
        case TimelineEase::CUBIC_OUT:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case TimelineEase::CUBIC_IN_OUT:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case TimelineEase::BACK_IN:
            // Leaves the 0 to 1 range: t = 0.5 gives about -0.088, so the value first moves away
            // from its goal. BACK_OUT mirrors this, with about 1.088 at the same point.
            return t * t * ((back + 1) * t - back);
        case TimelineEase::BACK_OUT: {
            float u = t - 1;
            return u * u * ((back + 1) * u + back) + 1;
        }
        case TimelineEase::ELASTIC_OUT:
            return static_cast<float>(easing::elasticOut(t));
        case TimelineEase::BOUNCE_OUT:
            return static_cast<float>(easing::bounceOut(t));
        case TimelineEase::EXPO_OUT:
            return static_cast<float>(easing::exponentialOut(t));
    }
    return t;
}

bool easeFromName(const std::string& name, TimelineEase& out) {
    static const std::map<std::string, TimelineEase> names = {
        {"linear", TimelineEase::LINEAR},           {"constant", TimelineEase::CONSTANT},
        {"sineIn", TimelineEase::SINE_IN},          {"sineOut", TimelineEase::SINE_OUT},
        {"sineInOut", TimelineEase::SINE_IN_OUT},   {"quadIn", TimelineEase::QUAD_IN},
        {"quadOut", TimelineEase::QUAD_OUT},        {"quadInOut", TimelineEase::QUAD_IN_OUT},
        {"cubicIn", TimelineEase::CUBIC_IN},        {"cubicOut", TimelineEase::CUBIC_OUT},
        {"cubicInOut", TimelineEase::CUBIC_IN_OUT}, {"backIn", TimelineEase::BACK_IN},
        {"elasticOut", TimelineEase::ELASTIC_OUT},  {"bounceOut", TimelineEase::BOUNCE_OUT},
        {"expoOut", TimelineEase::EXPO_OUT},        {"backOut", TimelineEase::BACK_OUT},
    };
    auto it = names.find(name);
    // An unknown name leaves `out` untouched, so a default set by the caller survives.
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

bool propertyFromName(const std::string& name, TimelineProperty& out) {
    static const std::map<std::string, TimelineProperty> names = {
        {"position", TimelineProperty::POSITION}, {"scale", TimelineProperty::SCALE},
        {"rotation", TimelineProperty::ROTATION}, {"opacity", TimelineProperty::OPACITY},
        {"visible", TimelineProperty::VISIBLE},   {"color", TimelineProperty::COLOR},
        {"picture", TimelineProperty::PICTURE},
    };
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// Timeline -------------------------------------------------------------------

ActionTimeline* ActionTimeline::create(int durationFrames, float framesPerSecond,
                                       std::vector<TimelineTrack> tracks, const std::string& source) {
    auto* t = new ActionTimeline();
    t->_duration = std::max(0, durationFrames);
    // A rate of zero or less would stall step() or run it backwards, so it is replaced by 60.
    t->_fps = framesPerSecond > 0 ? framesPerSecond : 60;
    t->_tracks = std::move(tracks);
    // applyTrack() needs keys in frame order. The sort is stable so that, of several keys on one
    // frame, the last one given wins.
    for (auto& track : t->_tracks)
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    t->_source = source;
    t->_endFrame = t->_duration;
    t->autorelease();
    return t;
}

// Carries over the tracks and speed, but not the position, bindings or last-frame callback.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create(_duration, _fps, _tracks, _source);
    copy->_timeSpeed = _timeSpeed;
    return copy;
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, _duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    // The end is clamped first because it bounds the start: with a duration of 60, a request for
    // 80 to 100 becomes 60 to 60.
    _endFrame = std::clamp(endFrame, 0, _duration);
    _startFrame = std::clamp(startFrame, 0, _endFrame);
    _loop = loop;
    _done = false;
    _playing = true;
    _positioned = true;
    _frame = static_cast<float>(_startFrame);
    if (_target) show(_frame);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    _frame = static_cast<float>(std::clamp(frame, 0, _duration));
    _playing = false;
    _positioned = true;
    if (_target) show(_frame);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Must follow the base call, since the paths are looked up from _target.
    bind();
    if (_positioned) show(_frame);
}

void ActionTimeline::stop() {
    _playing = false;
    // Without bindings show() does nothing until the next startWithTarget().
    _bindings.clear();
    Action::stop();
}

void ActionTimeline::step(float dt) {
    if (!_playing || !_target) return;
    _frame += dt * _fps * _timeSpeed;
    // Whole frames are hit exactly even after many float steps.
    float nearest = std::round(_frame);
    // A sum such as 11.9996 becomes 12, so a key or end on frame 12 is reached in this step and
    // not the next.
    if (std::fabs(_frame - nearest) < 1e-3f) _frame = nearest;
    if (_frame < static_cast<float>(_endFrame)) {
        show(_frame);
        return;
    }
    float span = static_cast<float>(_endFrame - _startFrame);
    if (_loop && span > 0) {
        // Keeps the overshoot so loops don't lose time: in a range of 10 to 40, frame 41.5 wraps
        // to 11.5. An empty range takes the other branch, as fmod by 0 gives NaN.
        _frame = static_cast<float>(_startFrame) + std::fmod(_frame - static_cast<float>(_startFrame), span);
    } else {
        _frame = static_cast<float>(_endFrame);
        _playing = false;
        _done = !_loop;
    }
    show(_frame);
    if (_lastFrame) {
        // Runs a copy, so the callback may replace or clear _lastFrame while it executes. It is
        // called on each loop wrap as well as at a final end.
        std::function<void()> callback = _lastFrame;
        callback();
    }
}

void ActionTimeline::update(float t) {
    // Spans the whole duration, ignoring the range set by gotoFrameAndPlay().
    _frame = std::clamp(t, 0.f, 1.f) * static_cast<float>(_duration);
    show(_frame);
}

namespace {
// A name, or a path of names each found below the one before.
Node* findNode(Node* root, const std::string& path) {
    std::stringstream parts(path);
    std::string part;
    Node* node = root;
    bool first = true;
    while (std::getline(parts, part, '/')) {
        // The first part may name the root itself: "panel/icon" starts at a root called "panel",
        // or else looks for "panel" below it.
        if (!(first && node->getName() == part)) node = node->findChildByName(part);
        if (!node) return nullptr;
        first = false;
    }
    return node;
}

void setPicture(Node* node, const std::string& file) {
    // The first matching type wins, so a derived class must be tested before its base. Other kinds
    // of node are left unchanged.
    if (auto* image = dynamic_cast<ImageView*>(node))
        image->loadTexture(file);
    else if (auto* button = dynamic_cast<Button*>(node))
        button->loadTextureNormal(file);
    else if (auto* nine = dynamic_cast<Scale9Sprite*>(node))
        nine->setTexture(file);
    else if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setTexture(file);
}

uint8_t toByte(float v) {
    // Easing can overshoot, so values are rounded and then limited: 254.6 gives 255 and -3 gives
    // 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

void ActionTimeline::bind() {
    // Bindings share their index with _tracks. Starting from fresh ones also forgets which picture
    // was shown; a node that isn't found stays null and applyTrack() skips it.
    _bindings.assign(_tracks.size(), Binding{});
    for (size_t i = 0; i < _tracks.size(); ++i) {
        Node* node = findNode(_target, _tracks[i].node);
        if (!node)
            log("timeline \"%s\": no node \"%s\" to animate, track skipped", _source.c_str(),
                _tracks[i].node.c_str());
        _bindings[i].node = node;
    }
}

void ActionTimeline::show(float frame) {
    for (size_t i = 0; i < _tracks.size() && i < _bindings.size(); ++i)
        applyTrack(_tracks[i], _bindings[i], frame);
}

void ActionTimeline::applyTrack(const TimelineTrack& track, Binding& binding, float frame) {
    Node* node = binding.node.get();
    if (!node || track.keys.empty()) return;
    const auto& keys = track.keys;
    // The last key at or before the frame (the first key before it starts).
    size_t at = 0;
    while (at + 1 < keys.size() && static_cast<float>(keys[at + 1].frame) <= frame)
        ++at;
    const TimelineKey& from = keys[at];
    const TimelineKey& to = at + 1 < keys.size() ? keys[at + 1] : from;
    float t = 0;
    // Before the first key and after the last, t stays 0 and the key's value holds. Otherwise `to`
    // lies strictly later than `from`, so the divisor can't be 0. Linear keys of 0 at frame 10 and
    // 100 at frame 20 give t = 0.5 and a value of 50 at frame 15.
    if (&to != &from && frame > static_cast<float>(from.frame))
        t = applyEase(from.ease,
                      (frame - static_cast<float>(from.frame)) / static_cast<float>(to.frame - from.frame));
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    switch (track.property) {
        case TimelineProperty::POSITION: {
            auto* widget = dynamic_cast<Widget*>(node);
            // Keyed positions leave out the docking shift, so it is added back for widgets on each
            // update.
            Vec2 docked = widget ? widget->getDockOffset() : Vec2();
            node->setPosition(mix(from.x, to.x) + docked.x, mix(from.y, to.y) + docked.y);
            break;
        }
        case TimelineProperty::SCALE:
            node->setScale(mix(from.x, to.x), mix(from.y, to.y));
            break;
        case TimelineProperty::ROTATION:
            node->setRotation(mix(from.x, to.x));
            break;
        case TimelineProperty::OPACITY:
            node->setOpacity(toByte(mix(from.x, to.x)));
            break;
        case TimelineProperty::COLOR:
            node->setColor(
                Color3B(toByte(mix(from.x, to.x)), toByte(mix(from.y, to.y)), toByte(mix(from.z, to.z))));
            break;
        case TimelineProperty::VISIBLE:
            // Visibility is never blended; it switches when a key is reached.
            node->setVisible(from.x != 0);
            break;
        case TimelineProperty::PICTURE:
            // Loads a picture only when the current key changes, not on every frame.
            if (binding.shownPicture != static_cast<int>(at)) {
                binding.shownPicture = static_cast<int>(at);
                setPicture(node, from.picture);
            }
            break;
    }
}

}  // namespace engine::ui
