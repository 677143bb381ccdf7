#pragma once
// Typed reads of JSON fields for the file loaders. A read of the wrong type
// records the first error (file, where, what) so the loader can give up with
// one clear log line; notes about skipped content are logged at once.
#include <rapidjson/document.h>

#include <string>

#include "engine/base/Types.h"

namespace engine {

// The member of an object, or null (also when `object` is not an object).
inline const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* key) {
    return object.IsObject() && object.HasMember(key) ? &object[key] : nullptr;
}

class JsonFields {
public:
    // `kind` and `file` open every message: `layout "a/b.csb": ...`.
    JsonFields(std::string kind, std::string file) : _kind(std::move(kind)), _file(std::move(file)) {}

    // Records the first error; always returns false so callers can `return fail(...)`.
    bool fail(const std::string& where, const std::string& what);
    // Logs a line about something skipped and carries on.
    void note(const std::string& where, const std::string& what) const;
    bool failed() const { return _failed; }
    // "layout "x": where: what", for the one log line.
    const std::string& error() const { return _error; }
    const std::string& file() const { return _file; }

    bool number(const rapidjson::Value& v, const std::string& where, const char* field, float& out);
    bool integer(const rapidjson::Value& v, const std::string& where, const char* field, int& out);
    bool integerIn(const rapidjson::Value& v, const std::string& where, const char* field, int lo, int hi,
                   int& out);
    bool boolean(const rapidjson::Value& v, const std::string& where, const char* field, bool& out);
    bool string(const rapidjson::Value& v, const std::string& where, const char* field, std::string& out);
    // [x, y]
    bool pair(const rapidjson::Value& v, const std::string& where, const char* field, Vec2& out);
    // [r, g, b], each 0..255
    bool color(const rapidjson::Value& v, const std::string& where, const char* field, Color3B& out);
    // A number for both axes or [x, y]
    bool scale(const rapidjson::Value& v, const std::string& where, const char* field, Vec2& out);
    bool object(const rapidjson::Value& v, const std::string& where, const char* field);
    bool array(const rapidjson::Value& v, const std::string& where, const char* field);

private:
    bool wrongType(const std::string& where, const char* field, const char* expected);
    std::string prefix() const;
    std::string _kind, _file;
    bool _failed = false;
    std::string _error;
};

}  // namespace engine
