#pragma once
// Owns the running scene and the per-frame loop:
// input (delivered by the platform) -> scheduler (updates, timers, actions)
// -> render -> autorelease pool drain.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
public:
    static Director* getInstance();

    // Scenes --------------------------------------------------------------
    // The first scene; when a scene runs already, the same as replaceScene.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame; the old scene gets onExit
    // (and cleanup) when the new one takes over.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    // True while a scene change waits for the next frame.
    bool hasPendingScene() const { return bool(_nextScene); }

    // View and resolution ------------------------------------------------
    void setOpenGLView(View* view);
    View* getOpenGLView() const { return _view; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    // Frame loop ---------------------------------------------------------
    // One frame of dt seconds; does nothing while stopped or after end().
    void mainLoop(float dt);
    // Draws the running scene as it stands and shows it, without a frame of time: a stopped
    // loop (in the background) still answers a window that must be painted again.
    void redraw();
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Ends the game: the running scene exits at the next frame and the
    // platform loop stops.
    void end() { _endRequested = true; }
    bool isEnded() const { return _ended; }
    bool isEndRequested() const { return _endRequested; }
    // Frames drawn since start.
    unsigned getTotalFrames() const { return _totalFrames; }
    // Seconds of game time since start.
    double getTotalTime() const { return _totalTime; }
    // The game's own work in the last frame (scene change, scheduler, actions, scene walk),
    // in CPU seconds of this thread; the buffer swap is the platform's and is left out.
    double getLastFrameCpuSeconds() const { return _lastFrameCpu; }
    // Off, frames are not timed (the figure stays 0): two clock system calls a frame are a
    // tenth of a bulk headless play that never asks for it.
    void setFrameTimingEnabled(bool on) { _frameTiming = on; }
    bool isFrameTimingEnabled() const { return _frameTiming; }
    // Draw calls of the last frame as the renderer batched them (0 when it was not drawn).
    int getLastFrameDrawCalls() const { return _lastFrameDrawCalls; }
    // Off, frames run the scheduler and actions but skip the scene walk: bulk headless play,
    // where nothing looks at the picture. Game results do not depend on drawing. Particle
    // systems then make no particles (they still end and remove themselves on time).
    void setRenderingEnabled(bool on) { _renderingEnabled = on; }
    bool isRenderingEnabled() const { return _renderingEnabled; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    void setClearColor(const Color4F& c) { _clearColor = c; }

    // Tears everything down and starts afresh (used by tests and tools).
    void reset();

private:
    Director();
    // Fresh scheduler, action manager and dispatcher, and the loop's counters.
    void makeLoop();
    void setNextScene();
    void drawScene();
    void purge();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    View* _view = nullptr;
    Renderer* _renderer = nullptr;
    Color4F _clearColor{0, 0, 0, 1};
    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _endRequested = false;
    bool _ended = false;
    bool _renderingEnabled = true;
    bool _frameTiming = true;
    unsigned _totalFrames = 0;
    double _lastFrameCpu = 0;
    int _lastFrameDrawCalls = 0;
    double _totalTime = 0;
};

}  // namespace engine
