#pragma once
// Actions that change one property of a node over time. "To" actions end
// exactly on their target value; "By" actions end exactly at start + change
// and stack with whatever else moves the node meanwhile, so two MoveBy on one
// node add up.
#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    bool init(float duration, const Vec2& position);
    Vec2 _start, _end;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

protected:
    bool init(float duration, const Vec2& delta);
    Vec2 _delta, _start, _previous;
};

// Hops to `position` in `jumps` parabolic arcs of `height`.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

protected:
    bool init(float duration, const Vec2& position, float height, int jumps);
    Vec2 _start, _end;
    float _height = 0;
    int _jumps = 1;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    bool init(float duration, float scaleX, float scaleY);
    float _startX = 1, _startY = 1, _endX = 1, _endY = 1;
};

// Multiplies the scale; stacks multiplicatively with other scaling.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;

protected:
    bool init(float duration, float factorX, float factorY);
    float _byX = 1, _byY = 1;
    float _startX = 1, _startY = 1, _previousX = 1, _previousY = 1;
};

// Turns to an angle in degrees (positive = clockwise) the short way round;
// ends on exactly the angle asked for.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    bool init(float duration, float degrees);
    float _start = 0, _turn = 0, _end = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

protected:
    bool init(float duration, float degrees);
    float _delta = 0, _start = 0, _previous = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    bool init(float duration, uint8_t opacity);
    uint8_t _start = 255, _end = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(_duration); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(_duration); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

protected:
    bool init(float duration, const Color3B& color);
    Color3B _start, _end;
};

// Cubic Bezier from the node's position through two control points to
// `end`; all three are positions in the parent's space.
class BezierTo : public ActionInterval {
public:
    struct Curve {
        Vec2 control1, control2, end;
    };
    static BezierTo* create(float duration, const Curve& curve);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;

protected:
    bool init(float duration, const Curve& curve);
    Curve _curve;
    Vec2 _start;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override { return create(_duration); }
};

}  // namespace engine
