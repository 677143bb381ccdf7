/*
 * Builds an ActionTimeline from its JSON object, checking from the outside in. readTimeline takes
 * the length and speed, readTrack a track, readKey a key, and readValue stores the key's value in
 * the form its property needs. An error is recorded in the shared JsonFields and passed up as
 * false, so one bad key gives up the whole timeline. Unknown names are only noted. The timeline
 * itself is created last, from finished tracks.
 */
#include "engine/io/LayoutTimelineReader.h"

#include <set>

namespace engine::layout_reader {

using rapidjson::Value;
using namespace engine::ui;

namespace {

// Caps "frames" at 1048576 and with it the frame of each key, which readKey limits to the
// duration.
constexpr int kMaxFrames = 1 << 20;
constexpr float kMaxSpeed = 1000;  // frames per second; more is a typo, not an animation

void noteUnknownFields(JsonFields& fields, const Value& v, const std::string& where,
                       const std::set<std::string>& known) {
    // GetObject needs an object, so callers run fields.object on v first.
    for (const auto& m : v.GetObject()) {
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (!known.count(key)) fields.note(where, "unknown field \"" + key + "\", skipped");
    }
}

bool readValue(JsonFields& fields, const Value& v, const std::string& where, TimelineProperty property,
               TimelineKey& key) {
    // The property decides both the JSON form expected and the members of key that are filled; the
    // others stay as they were. Whoever reads the key must go by the same property.
    switch (property) {
        case TimelineProperty::POSITION: {
            Vec2 p;
            if (!fields.pair(v, where, "value", p)) return false;
            key.x = p.x, key.y = p.y;
            return true;
        }
        case TimelineProperty::SCALE: {
            Vec2 s;
            if (!fields.scale(v, where, "value", s)) return false;
            key.x = s.x, key.y = s.y;
            return true;
        }
        case TimelineProperty::ROTATION:
            return fields.number(v, where, "value", key.x);
        case TimelineProperty::OPACITY: {
            int o = 0;
            if (!fields.integerIn(v, where, "value", 0, 255, o)) return false;
            // Kept on the 0 to 255 scale: 128 is stored as 128, not as a fraction.
            key.x = static_cast<float>(o);
            return true;
        }
        case TimelineProperty::COLOR: {
            Color3B c;
            if (!fields.color(v, where, "value", c)) return false;
            // Red, green and blue travel in x, y and z, also as 0 to 255.
            key.x = c.r, key.y = c.g, key.z = c.b;
            return true;
        }
        case TimelineProperty::VISIBLE: {
            bool on = false;
            if (!fields.boolean(v, where, "value", on)) return false;
            // Keys hold numbers, so true is stored as 1 and false as 0.
            key.x = on ? 1.f : 0.f;
            return true;
        }
        case TimelineProperty::PICTURE:
            return fields.string(v, where, "value", key.picture);
    }
    return false;
}

bool readKey(JsonFields& fields, const Value& v, const std::string& where, TimelineProperty property,
             int duration, TimelineKey& key) {
    if (!fields.object(v, where, "keys[]")) return false;
    const rapidjson::Value* frame = jsonMember(v, "frame");
    const rapidjson::Value* value = jsonMember(v, "value");
    // Both members are looked up before either is read, so one message covers whichever is absent.
    if (!frame || !value) return fields.fail(where, "a key needs \"frame\" and \"value\"");
    // Both ends count: with a duration of 30, frames 0 and 30 are accepted and 31 is an error.
    if (!fields.integerIn(*frame, where, "frame", 0, duration, key.frame)) return false;
    if (!readValue(fields, *value, where, property, key)) return false;
    const rapidjson::Value* ease = jsonMember(v, "ease");
    if (ease) {
        std::string name;
        if (!fields.string(*ease, where, "ease", name)) return false;
        // A misspelt ease costs only the easing; the key still takes part.
        if (!easeFromName(name, key.ease)) fields.note(where, "unknown ease \"" + name + "\", linear used");
    }
    noteUnknownFields(fields, v, where, {"frame", "value", "ease"});
    return true;
}

// False on an error; a track of an unknown property is noted and left out (`keep` false).
bool readTrack(JsonFields& fields, const Value& v, const std::string& where, int duration,
               TimelineTrack& track, bool& keep) {
    // Cleared first, so that a return before the end leaves the track out; it is set only once the
    // keys are read.
    keep = false;
    if (!fields.object(v, where, "tracks[]")) return false;
    const rapidjson::Value* node = jsonMember(v, "node");
    const rapidjson::Value* property = jsonMember(v, "property");
    const rapidjson::Value* keys = jsonMember(v, "keys");
    if (!node || !property || !keys)
        return fields.fail(where, "a track needs \"node\", \"property\" and \"keys\"");
    std::string propertyName;
    if (!fields.string(*node, where, "node", track.node) ||
        !fields.string(*property, where, "property", propertyName) || !fields.array(*keys, where, "keys"))
        return false;
    if (track.node.empty()) return fields.fail(where, "\"node\" must not be empty");
    noteUnknownFields(fields, v, where, {"node", "property", "keys"});
    // Has to come before the keys, since readValue cannot interpret a value without the property.
    // The keys of an unknown property are therefore not checked at all.
    if (!propertyFromName(propertyName, track.property)) {
        fields.note(where, "unknown property \"" + propertyName + "\", track skipped");
        return true;
    }
    for (unsigned i = 0; i < keys->Size(); ++i) {
        TimelineKey key;
        // Counts from 0, giving for instance "timeline track 2 key 0".
        std::string keyWhere = where + " key " + std::to_string(i);
        if (!readKey(fields, (*keys)[i], keyWhere, track.property, duration, key)) return false;
        track.keys.push_back(std::move(key));
    }
    // A track with an empty key list is dropped without a note, and the load goes on.
    keep = !track.keys.empty();
    return true;
}

}  // namespace

ActionTimeline* readTimeline(JsonFields& fields, const Value& v) {
    const std::string where = "timeline";
    if (!fields.object(v, where, "timeline")) return nullptr;
    int duration = 0;
    // Used when the file gives no "speed".
    float speed = 60;
    const rapidjson::Value* frames = jsonMember(v, "frames");
    if (!frames) {
        fields.fail(where, "has no \"frames\"");
        return nullptr;
    }
    // Read before the tracks, whose keys are checked against it. Zero is allowed, and then keys
    // can only sit on frame 0.
    if (!fields.integerIn(*frames, where, "frames", 0, kMaxFrames, duration)) return nullptr;
    const rapidjson::Value* speedField = jsonMember(v, "speed");
    if (speedField) {
        if (!fields.number(*speedField, where, "speed", speed)) return nullptr;
        // number has already refused values that are not finite, so a plain comparison is enough.
        // Exactly 1000 passes.
        if (speed <= 0 || speed > kMaxSpeed) {
            fields.fail(where, "\"speed\" must be above 0 and at most " + std::to_string(int(kMaxSpeed)) +
                                   " frames per second");
            return nullptr;
        }
    }
    std::vector<TimelineTrack> tracks;
    const rapidjson::Value* trackList = jsonMember(v, "tracks");
    // Without "tracks" the timeline keeps its length but has nothing to move.
    if (trackList) {
        if (!fields.array(*trackList, where, "tracks")) return nullptr;
        for (unsigned i = 0; i < trackList->Size(); ++i) {
            TimelineTrack track;
            bool keep = false;
            if (!readTrack(fields, (*trackList)[i], where + " track " + std::to_string(i), duration, track,
                           keep))
                return nullptr;
            if (keep) tracks.push_back(std::move(track));
        }
    }
    noteUnknownFields(fields, v, where, {"frames", "speed", "tracks"});
    // Reached only with no error recorded on the way; the file name goes along to the timeline.
    return ActionTimeline::create(duration, speed, std::move(tracks), fields.file());
}

}  // namespace engine::layout_reader
