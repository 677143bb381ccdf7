/*
 * Animates node properties by reading the node's current value in startWithTarget and writing an
 * interpolated one in update, so starting has to come before updating. The "To" actions compute
 * each frame from a fixed start and end, so rounding does not build up from frame to frame. The
 * "By" actions also remember the value they last wrote and compare it with the node's value on the
 * next update, to carry over changes made by others. A progress of exactly 1 marks the end, while
 * eased progress may run past 1 before that.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Lands exactly on `to` at the end, whatever float rounding says; eased
// time past 1 (an overshoot) carries on along the line.
template <typename T>
T lerp(T from, T to, float t) {
    // In single precision, going from 1e8 to 1 the formula would round to 0 at t == 1, hence the
    // separate case.
    return t == 1 ? to : from + (to - from) * t;
}

// Overshoot can leave the byte range: 0 to 200 at t = 1.3 gives 260, which is clamped to 255
// because converting an out-of-range float to uint8_t is undefined.
uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    if (t == 1) return to;
    float v = std::round(from + (float(to) - float(from)) * t);
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}
}  // namespace

// MoveTo -----------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    return autoreleased(a, a->init(duration, position));
}
bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read when the action starts, not when it is created, so a move later in a sequence sets out
    // from wherever the node is by then.
    _start = target->getPosition();
}
void MoveTo::update(float t) {
    _target->setPosition(lerp(_start, _end, t));
}
// Only the settings are copied; the clone reads its own start position when it is started.
MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}

// MoveBy -----------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    return autoreleased(a, a->init(duration, delta));
}
bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal values make the correction in the first update zero, unless something moves the node
    // in between.
    _start = _previous = target->getPosition();
}
// With start 0 and delta 100, t = 0.5 writes 50. If something else then moves the node to 60, the
// next update shifts the start to 10 and t == 1 writes 110.
void MoveBy::update(float t) {
    // Whatever else moved the node since our last step shifts our path too.
    _start += _target->getPosition() - _previous;
    Vec2 next = _start + _delta * t;  // exact at t == 1: x * 1 == x
    _target->setPosition(next);
    // Remembering our own write keeps it out of the next difference, which then holds only what
    // others did.
    _previous = next;
}
MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}

// JumpTo -----------------------------------------------------------------

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    return autoreleased(a, a->init(duration, position, height, jumps));
}
bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    _end = position;
    _height = height;
    // A negative count becomes 0, which keeps the phase at 0 and gives a straight move without
    // hops.
    _jumps = std::max(jumps, 0);
    return initWithDuration(duration);
}
void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}
void JumpTo::update(float t) {
    if (t == 1) {
        _target->setPosition(_end);
        return;
    }
    // The fraction of t * _jumps is the place within the current hop: with 2 jumps, t = 0.25 gives
    // phase 0.5 and t = 0.5 starts the second hop at phase 0.
    float phase = std::fmod(t * _jumps, 1.0f);
    // 4 * phase * (1 - phase) is 0 at both ends of a hop and 1 in the middle, so the peak is
    // exactly _height above the ground line.
    float hop = _height * 4 * phase * (1 - phase);
    Vec2 ground = lerp(_start, _end, t);
    _target->setPosition(ground.x, ground.y + hop);
}
JumpTo* JumpTo::clone() const {
    return create(_duration, _end, _height, _jumps);
}

// ScaleTo ----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    return autoreleased(a, a->init(duration, scaleX, scaleY));
}
bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    // The axes run independently, so a node with uneven scale reaches both end values on the same
    // frame.
    _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
}
ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

// ScaleBy ----------------------------------------------------------------

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    return autoreleased(a, a->init(duration, factorX, factorY));
}
bool ScaleBy::init(float duration, float factorX, float factorY) {
    _byX = factorX;
    _byY = factorY;
    return initWithDuration(duration);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = _previousX = target->getScaleX();
    _startY = _previousY = target->getScaleY();
}
// With start 2 and factor 3, t = 0.5 writes 4. If others double that to 8, the ratio 2 raises the
// start to 4 and t == 1 writes 12.
void ScaleBy::update(float t) {
    // Scaling done by others since our last step multiplies into our start.
    if (_previousX != 0) _startX *= _target->getScaleX() / _previousX;
    // A last written scale of 0 has no usable ratio, so the start then stays as it was.
    if (_previousY != 0) _startY *= _target->getScaleY() / _previousY;
    // The factor itself runs from 1 to _byX, so the node begins at its own scale and ends at start
    // times factor.
    _previousX = _startX * lerp(1.0f, _byX, t);
    _previousY = _startY * lerp(1.0f, _byY, t);
    _target->setScale(_previousX, _previousY);
}
ScaleBy* ScaleBy::clone() const {
    return create(_duration, _byX, _byY);
}

// RotateTo ---------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    return autoreleased(a, a->init(duration, degrees));
}
bool RotateTo::init(float duration, float degrees) {
    _end = degrees;
    return initWithDuration(duration);
}
// From 350 to 10 the difference is -340, which the remainder turns into +20, so the node passes
// through 360 instead of turning back.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    _turn = std::remainder(_end - _start, 360.0f);  // in [-180, 180]: the short way
}
void RotateTo::update(float t) {
    // The last frame writes the requested angle: in a turn from 350 to 10 the node ends at 10, not
    // at the equivalent 370.
    _target->setRotation(t == 1 ? _end : _start + _turn * t);
}
RotateTo* RotateTo::clone() const {
    return create(_duration, _end);
}

// RotateBy ---------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    return autoreleased(a, a->init(duration, degrees));
}
bool RotateBy::init(float duration, float degrees) {
    _delta = degrees;
    return initWithDuration(duration);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getRotation();
}
void RotateBy::update(float t) {
    // Rebases the start as MoveBy does. The delta is not reduced to the short way, so 720 makes
    // two full turns.
    _start += _target->getRotation() - _previous;
    _previous = _start + _delta * t;
    _target->setRotation(_previous);
}
RotateBy* RotateBy::clone() const {
    return create(_duration, _delta);
}

// FadeTo, FadeIn, FadeOut ------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return autoreleased(a, a->init(duration, opacity));
}
bool FadeTo::init(float duration, uint8_t opacity) {
    _end = opacity;
    return initWithDuration(duration);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}
void FadeTo::update(float t) {
    _target->setOpacity(lerpChannel(_start, _end, t));
}
FadeTo* FadeTo::clone() const {
    return create(_duration, _end);
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    // The fade begins at the node's current opacity, so a node that is already opaque shows no
    // change.
    return autoreleased(a, a->init(duration, 255));
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    // Only opacity is driven to 0; this action neither hides nor removes the node.
    return autoreleased(a, a->init(duration, 0));
}

// TintTo -----------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    return autoreleased(a, a->init(duration, color));
}
bool TintTo::init(float duration, const Color3B& color) {
    _end = color;
    return initWithDuration(duration);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}
void TintTo::update(float t) {
    // Each channel is rounded and clamped by itself, so an overshoot can saturate one while the
    // others keep moving.
    _target->setColor(Color3B(lerpChannel(_start.r, _end.r, t), lerpChannel(_start.g, _end.g, t),
                              lerpChannel(_start.b, _end.b, t)));
}
TintTo* TintTo::clone() const {
    return create(_duration, _end);
}

// BezierTo ---------------------------------------------------------------

BezierTo* BezierTo::create(float duration, const Curve& curve) {
    auto* a = new BezierTo();
    return autoreleased(a, a->init(duration, curve));
}
bool BezierTo::init(float duration, const Curve& curve) {
    _curve = curve;
    return initWithDuration(duration);
}
void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}
void BezierTo::update(float t) {
    if (t == 1) {
        _target->setPosition(_curve.end);
        return;
    }
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the control
    // points pull the path without being passed through in general.
    float u = 1 - t;
    Vec2 p = _start * (u * u * u) + _curve.control1 * (3 * u * u * t) + _curve.control2 * (3 * u * t * t) +
             _curve.end * (t * t * t);
    _target->setPosition(p);
}
BezierTo* BezierTo::clone() const {
    return create(_duration, _curve);
}

// DelayTime --------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    // There is no start value to read and update is empty, so this action only takes up time.
    return autoreleased(a, a->initWithDuration(duration));
}

}  // namespace engine
