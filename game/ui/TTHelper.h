#pragma once
// Sound by key, the host event channel, the clock and the tutorial hands.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include "game/services/ZOrders.h"

class TTHelper {
public:
    static TTHelper* getInstance();

    // Sound: keys map to files through TTDataManager::soundFiles.
    // Looping background music, when music is on; remembered either way for switchMusic.
    void playBGM(const std::string& key);
    // The player's music switch (sets musicOn). Off pauses the music; on resumes it, unless a
    // screen asked for music while it was off (the title with the music off since the last run,
    // the map after a level): then that screen's music plays.
    void switchMusic(bool on);
    // One effect at pitch 1, pan 0, gain 1, when sound is on.
    void playSoundEffect(const std::string& key);
    void playButtonSound() { playSoundEffect("tap_button"); }

    // The host's event channel das_call(code, number, text).
    void JniCall(int code, int number, const std::string& text);

    // Clock (the device's local clock; nothing comes from a network).
    // Seconds since 1970-01-01 UTC (0: no time available).
    int64_t getOnlineSecond() const;
    // "YYYY-M-DD HH:MM:SS" local time ("%d-%02d-%02d %02d:%02d:%02d").
    std::string getOnlineDate() const;
    // "yday-HH-MM-SS" with the day of the year counted from 0.
    std::string getOnlineDateOfYear() const;

    // Tutorial hands (points in world space) on `host` at z-order `z`, by default above
    // everything in the running scene; a level puts them under its dialogs. A second add while
    // one shows does nothing.
    void addGuideHand(const engine::Vec2& point, engine::Node* host = nullptr,
                      int z = z_order::kAboveDialogs);
    // Reads the hand's picture, so the first hand does not read it mid-frame.
    static void preloadGuideHand();
    void addGuideHand(float x, float y) { addGuideHand(engine::Vec2(x, y)); }
    void removeGuideHand();
    // A hand swiping from `from` to `to` and back, for ever.
    void addGuideTouchHand(const engine::Vec2& from, const engine::Vec2& to, engine::Node* host = nullptr,
                           int z = z_order::kAboveDialogs);
    void removeGuideTouchHand();

    // A hand destroyed with its scene reads null here.
    engine::WeakPtr<engine::Node> guideHand;
    engine::WeakPtr<engine::Node> guideTouchHand;

private:
    TTHelper() = default;
    std::string soundFile(const std::string& key) const;
    std::string _musicWanted;   // the key a screen asked for last
    std::string _musicStarted;  // the key of the track the audio engine holds; empty: none
};
