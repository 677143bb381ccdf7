/*
 * Checks single JSON values and converts them for the loaders. A reader that accepts its value
 * returns true; one that refuses goes through wrongType to fail, which stores the message and
 * returns false, so callers can chain reads with && or return at once. The stored error is not
 * cleared again, so one object serves one load. pair and scale rest on number and share its range
 * check.
 */
#include "engine/io/JsonFields.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

std::string JsonFields::prefix() const {
    return _kind + " \"" + _file + "\": ";
}

bool JsonFields::fail(const std::string& where, const std::string& what) {
    // Later failures leave the message alone, so the cause closest to the problem is the one
    // reported.
    if (!_failed) {
        _failed = true;
        _error = prefix() + (where.empty() ? "" : where + ": ") + what;
    }
    return false;
}

void JsonFields::note(const std::string& where, const std::string& what) const {
    // The temporary strings behind the c_str() calls live until log returns. _failed is not
    // touched, so the load goes on.
    log("%s%s%s", prefix().c_str(), where.empty() ? "" : (where + ": ").c_str(), what.c_str());
}

bool JsonFields::wrongType(const std::string& where, const char* field, const char* expected) {
    return fail(where, std::string("\"") + field + "\" must be " + expected);
}

bool JsonFields::number(const rapidjson::Value& v, const std::string& where, const char* field, float& out) {
    if (!v.IsNumber()) return wrongType(where, field, "a number");
    double d = v.GetDouble();
    // Tested before the cast, since converting a double outside float's range is undefined: 1e39
    // is a finite double but too large for a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return wrongType(where, field, "a finite number");
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::integer(const rapidjson::Value& v, const std::string& where, const char* field, int& out) {
    // IsInt refuses 3.0, which is parsed as a double, and 3000000000, which does not fit an int.
    if (!v.IsInt()) return wrongType(where, field, "a whole number");
    out = v.GetInt();
    return true;
}

bool JsonFields::integerIn(const rapidjson::Value& v, const std::string& where, const char* field, int lo,
                           int hi, int& out) {
    // Both bounds are allowed. The type test comes first because GetInt may only be called on an
    // int.
    if (!v.IsInt() || v.GetInt() < lo || v.GetInt() > hi)
        return wrongType(where, field,
                         ("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)).c_str());
    out = v.GetInt();
    return true;
}

bool JsonFields::boolean(const rapidjson::Value& v, const std::string& where, const char* field, bool& out) {
    if (!v.IsBool()) return wrongType(where, field, "true or false");
    out = v.GetBool();
    return true;
}

bool JsonFields::string(const rapidjson::Value& v, const std::string& where, const char* field,
                        std::string& out) {
    if (!v.IsString()) return wrongType(where, field, "a string");
    out.assign(v.GetString(), v.GetStringLength());
    return true;
}

bool JsonFields::pair(const rapidjson::Value& v, const std::string& where, const char* field, Vec2& out) {
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
        return wrongType(where, field, "[x, y] numbers");
    // The x part is already written when y turns out to be out of range, so callers should not use
    // out after a false.
    return number(v[0], where, field, out.x) && number(v[1], where, field, out.y);
}

bool JsonFields::color(const rapidjson::Value& v, const std::string& where, const char* field, Color3B& out) {
    auto channel = [](const rapidjson::Value& c) {
        return c.IsInt() && c.GetInt() >= 0 && c.GetInt() <= 255;
    };
    // The channels are checked before the narrowing casts; 256 would otherwise wrap to 0.
    if (!v.IsArray() || v.Size() != 3 || !channel(v[0]) || !channel(v[1]) || !channel(v[2]))
        return wrongType(where, field, "[r, g, b] whole numbers from 0 to 255");
    out = Color3B(static_cast<uint8_t>(v[0].GetInt()), static_cast<uint8_t>(v[1].GetInt()),
                  static_cast<uint8_t>(v[2].GetInt()));
    return true;
}

bool JsonFields::scale(const rapidjson::Value& v, const std::string& where, const char* field, Vec2& out) {
    if (v.IsNumber()) {
        float s = 0;
        if (!number(v, where, field, s)) return false;
        // A single 2 becomes (2, 2).
        out = Vec2(s, s);
        return true;
    }
    if (v.IsArray()) return pair(v, where, field, out);
    return wrongType(where, field, "a number or [x, y] numbers");
}

bool JsonFields::object(const rapidjson::Value& v, const std::string& where, const char* field) {
    return v.IsObject() || wrongType(where, field, "an object");
}

bool JsonFields::array(const rapidjson::Value& v, const std::string& where, const char* field) {
    return v.IsArray() || wrongType(where, field, "an array");
}

}  // namespace engine
