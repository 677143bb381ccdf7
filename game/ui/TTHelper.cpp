/*
 * Plays music and effects by key, passes events to the host and formats the local time. Two keys
 * carry the music state: playBGM records what was asked for and what was really started, and
 * switchMusic uses the difference to choose between resuming a paused track and starting another.
 */
#include "game/ui/TTHelper.h"

#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/data/TTDataManager.h"
#include "game/services/DTUtils.h"

TTHelper* TTHelper::getInstance() {
    // Created on the first call and never deleted, so it stays usable while other static objects
    // are being destroyed.
    static TTHelper* instance = new TTHelper();
    return instance;
}

// Sound ------------------------------------------------------------------

std::string TTHelper::soundFile(const std::string& key) const {
    // An unknown key is added with an empty name (logged once), so the table shows what was asked for.
    auto [entry, added] = TTDataManager::getInstance()->soundFiles.try_emplace(key);
    if (added) engine::log("sound: no file for key \"%s\"", key.c_str());
    return entry->second;
}

void TTHelper::playBGM(const std::string& key) {
    // Recorded before the switch is checked, so a request made with the music off is not lost.
    _musicWanted = key;
    if (!TTDataManager::getInstance()->musicOn) {
        // The paused track belongs to the screen before; switched on, this one is heard.
        if (!_musicStarted.empty()) engine::audioEngine().stopBackgroundMusic();
        _musicStarted.clear();
        return;
    }
    std::string file = soundFile(key);
    _musicStarted.clear();
    if (file.empty()) return;
    engine::audioEngine().playBackgroundMusic(file, true);
    _musicStarted = key;
}

void TTHelper::switchMusic(bool on) {
    // Must come first: playBGM reads musicOn and would start nothing while it is still false.
    TTDataManager::getInstance()->musicOn = on;
    if (!on)
        engine::audioEngine().pauseBackgroundMusic();
    else if (!_musicStarted.empty())
        engine::audioEngine().resumeBackgroundMusic();
    else
        playBGM(_musicWanted);
}

void TTHelper::playSoundEffect(const std::string& key) {
    // Tested before the lookup, so a muted effect neither adds its key to the table nor logs it.
    if (!TTDataManager::getInstance()->soundOn) return;
    std::string file = soundFile(key);
    if (!file.empty()) engine::audioEngine().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Host -------------------------------------------------------------------

void TTHelper::JniCall(int code, int number, const std::string& text) {
    DTUtils::hostEvent(code, number, text);
}

// Clock ------------------------------------------------------------------

int64_t TTHelper::getOnlineSecond() const {
    return engine::clock::current().now();
}

std::string TTHelper::getOnlineDate() const {
    std::tm t = engine::clock::localNow();
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. 5 March 2024, 09:07:03
    // gives "2024-03-05 09:07:03".
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    engine::log("date:%s", text);
    return text;
}

std::string TTHelper::getOnlineDateOfYear() const {
    std::tm t = engine::clock::localNow();
    char text[48];
    // The day is not padded and the year is left out: 1 February at 09:07:03 gives "31-09-07-03"
    // in any year.
    std::snprintf(text, sizeof text, "%d-%02d-%02d-%02d", t.tm_yday, t.tm_hour, t.tm_min, t.tm_sec);
    engine::log("year day:%s", text);
    return text;
}
