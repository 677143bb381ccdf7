/*
 * Feeds hand-made SDL events to DesktopEvents and checks what comes out on its two sides: touches
 * and keys sent to scene listeners, and life-cycle calls made on the application delegate. Heard
 * and RecordingApp write what they receive as plain strings, so a test can compare a whole
 * sequence, including its order and the absence of extra events. The events go straight to
 * handle() instead of through SDL's queue. A GlStage must exist first, since it supplies the view
 * that turns window pixels into design units. Most tests draw a frame before they attach listeners
 * to the scene.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "GlStage.h"
#include "engine/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl2/DesktopEvents.h"

using namespace engine;

namespace {

struct RecordingApp : ApplicationDelegate {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    void applicationWillTerminate() override { calls.push_back("terminate"); }
};

struct Heard {
    std::vector<std::string> events;
    // The listeners capture this object by pointer, so it must stay alive and in place for as long
    // as events can reach the node.
    void attach(Node* node) {
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t) { return log("began", t); };
        touch->onTouchMoved = [this](Touch* t) { log("moved", t); };
        touch->onTouchEnded = [this](Touch* t) { log("ended", t); };
        touch->onTouchCancelled = [this](Touch* t) { log("cancelled", t); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, node);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k) { events.push_back("down " + std::to_string(int(k))); };
        keys->onKeyReleased = [this](KeyCode k) { events.push_back("up " + std::to_string(int(k))); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    }
    // Returns true because onTouchBegan uses the result to accept the touch. Coordinates are cut
    // towards zero, so -134.05 is logged as -134.
    bool log(const char* what, Touch* t) {
        events.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " +
                         std::to_string(int(t->getLocation().x)) + "," +
                         std::to_string(int(t->getLocation().y)));
        return true;
    }
};

// Zero initialisation leaves the fields not set here at 0, which keeps the events repeatable.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The state mask says that the left button is held during the motion. A test for plain hovering
// has to clear it.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class DesktopInput : public gltest::GlTest {};

}  // namespace

TEST_F(DesktopInput, TheMouseIsOneFingerInDesignUnits) {
    gltest::GlStage stage;  // a 320 x 568 window over the 640 x 1136 design
    stage.frame();
    Heard heard;
    heard.attach(stage.scene());
    RecordingApp app;
    DesktopEvents events(app, *static_cast<SdlView*>(Director::getInstance()->getOpenGLView()));
    // The window is half the design size and SDL counts y from the top. So (10, 558) becomes x =
    // 10 * 2 = 20 and y = (568 - 558) * 2 = 20.
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 558));
    events.handle(mouseMotion(160, 284));
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, 300, 10));
    // Motion without a button held is not a drag.
    SDL_Event hover = mouseMotion(5, 5);
    hover.motion.state = 0;
    events.handle(hover);
    const std::vector<std::string> want = {"began 0 20,20", "moved 0 320,568", "ended 0 600,1116"};
    EXPECT_EQ(heard.events, want);
}

TEST_F(DesktopInput, EscapeAndBackspaceAreBackKeysAndTheWindowDrivesTheLifeCycle) {
    gltest::GlStage stage;
    stage.frame();
    Heard heard;
    heard.attach(stage.scene());
    RecordingApp app;
    DesktopEvents events(app, *static_cast<SdlView*>(Director::getInstance()->getOpenGLView()));
    events.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    events.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    events.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    events.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
    // An ordinary letter adds nothing to the expected list, so only the two back keys get through.
    events.handle(key(SDL_KEYDOWN, SDLK_a));
    const std::vector<std::string> keys = {"down 6", "up 6", "down 7", "up 7"};
    EXPECT_EQ(heard.events, keys);

    // A finger held while the window goes away is cancelled.
    heard.events.clear();
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    events.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    events.handle(window(SDL_WINDOWEVENT_RESTORED));
    events.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // The size is asserted first because the next line indexes the second entry. It also shows
    // that the release of the finger is reported just once, although two events take the window
    // away.
    ASSERT_EQ(heard.events.size(), 2u);
    // Searching backwards from position 0 is a prefix test: the touch must be cancelled with id 0,
    // at whatever position.
    EXPECT_EQ(heard.events[1].rfind("cancelled 0", 0), 0u);
    // Minimising and losing focus give one background call, and restoring and gaining focus give
    // one foreground call.
    const std::vector<std::string> life = {"background", "foreground"};
    EXPECT_EQ(app.calls, life);
    EXPECT_FALSE(events.quitRequested());
    events.handle(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(events.quitRequested());
}

TEST_F(DesktopInput, OnlyAMinimisedOrHiddenWindowGoesToTheBackground) {
    gltest::GlStage stage;
    stage.frame();
    RecordingApp app;
    DesktopEvents events(app, stage.view());
    struct Case {
        std::vector<Uint8> window;
        std::vector<std::string> calls;
    };
    // Each case lists window events in order and the delegate calls they must cause. Losing focus
    // alone causes none, but gaining it can end a background state that minimising began.
    const Case cases[] = {
        // Another window on top takes the keyboard: the game still shows and runs.
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {"background", "foreground"}},
        {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN},
         {"background", "foreground"}},
        // Brought back by a click on it, without a restore.
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"background", "foreground"}},
    };
    for (const Case& c : cases) {
        // The same DesktopEvents serves all the cases, so only the log is cleared. Each case must
        // therefore end in the foreground, or the next would start from the wrong state.
        app.calls.clear();
        for (Uint8 what : c.window)
            events.handle(window(what));
        EXPECT_EQ(app.calls, c.calls)
            << "case of " << c.window.size() << " events, first " << int(c.window[0]);
        EXPECT_FALSE(events.inBackground());
    }
}

TEST_F(DesktopInput, AWindowExposedWhileTheLoopIsStoppedIsPaintedAgainWithoutTimePassing) {
    gltest::GlStage stage;
    stage.scene()->addChild(gltest::rect(Color4B(0, 255, 0, 255), 0, 0, 640, 1136));
    stage.frame();
    // The game's own answer to the background: the frame loop stops.
    struct StoppingApp : RecordingApp {
        // These overrides replace the recording ones, so this test looks at the director instead
        // of the call list.
        void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
        void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
    } app;
    DesktopEvents events(app, stage.view());
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_FALSE(Director::getInstance()->isAnimating());
    // Taken while the loop is stopped, to be compared exactly after the repaint: the clock must
    // not move at all.
    double time = Director::getInstance()->getTotalTime();
    // What covered the window left other pixels behind; the kept frame is what the scene shows now.
    stage.scene()->addChild(gltest::rect(Color4B(255, 0, 0, 255), 0, 0, 640, 1136));
    stage.frame();
    EXPECT_TRUE(gltest::near(stage.at(320, 568), gltest::kGreen)) << "a stopped loop draws no frames";
    events.handle(window(SDL_WINDOWEVENT_EXPOSED));
    // No stage.frame() comes before this check, so the red pixels can only come from the repaint
    // that the exposed event caused.
    EXPECT_TRUE(gltest::near(stage.at(320, 568), gltest::kRed));
    EXPECT_EQ(Director::getInstance()->getTotalTime(), time);
    // The repaint alone doesn't restart the loop; that waits for the foreground call made on
    // restore.
    events.handle(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}

TEST_F(DesktopInput, TouchesStartingOnALetterboxBarAreDroppedAndDragsOntoOneGoOn) {
    gltest::GlStage stage(Size(1000, 1000));  // the 9:16 area is x 218..780
    stage.frame();
    Heard heard;
    heard.attach(stage.scene());
    RecordingApp app;
    DesktopEvents events(app, stage.view());
    // A click on the left bar, and a finger on the right one: nothing hears them.
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
    // This motion lies inside the game area. It must still go unheard, because the press began on
    // the bar.
    events.handle(mouseMotion(500, 500));
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, 500, 500));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so 0.9 is pixel 900 of 1000, beyond
    // the area's right edge at 780.
    finger.tfinger.x = 0.9f;
    finger.tfinger.y = 0.5f;
    events.handle(finger);
    finger.type = SDL_FINGERUP;
    events.handle(finger);
    EXPECT_EQ(heard.events, std::vector<std::string>{});
    // A drag from the game onto the bar keeps going, outside the design area, and ends.
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500));
    events.handle(mouseMotion(100, 500));
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, 50, 500));
    // One pixel is about 1.136 design units and the area starts at pixel 218. So x = 100 gives
    // (100 - 218) * 1.136 = -134 and x = 50 gives -190, both left of the design area and not
    // clamped to it.
    const std::vector<std::string> want = {"began 0 320,568", "moved 0 -134,568", "ended 0 -190,568"};
    EXPECT_EQ(heard.events, want);
}
