/*
 * Parses a profile with a depth counter placed between rapidjson's reader and the document, so
 * that too deep a text is stopped while it is read and not after it has been built. The document
 * ends up as an object, or as null with a fault text for the caller's log.
 */
#include "game/data/ProfileParse.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string>

namespace profile_parse {

namespace {
// Hands every event on to the document, and stops the parse at the first container past kMaxDepth.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& doc) : _doc(doc) {}

    bool Null() { return _doc.Null(); }
    bool Bool(bool b) { return _doc.Bool(b); }
    bool Int(int i) { return _doc.Int(i); }
    bool Uint(unsigned u) { return _doc.Uint(u); }
    bool Int64(int64_t i) { return _doc.Int64(i); }
    bool Uint64(uint64_t u) { return _doc.Uint64(u); }
    bool Double(double d) { return _doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType length, bool copy) {
        return _doc.RawNumber(s, length, copy);
    }
    bool String(const char* s, rapidjson::SizeType length, bool copy) { return _doc.String(s, length, copy); }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) { return _doc.Key(s, length, copy); }
    // The depth is checked first, so a refused container never reaches the document.
    bool StartObject() { return enter() && _doc.StartObject(); }
    bool EndObject(rapidjson::SizeType count) {
        --_depth;
        return _doc.EndObject(count);
    }
    bool StartArray() { return enter() && _doc.StartArray(); }
    bool EndArray(rapidjson::SizeType count) {
        --_depth;
        return _doc.EndArray(count);
    }

    bool tooDeep() const { return _tooDeep; }

private:
    bool enter() {
        // The outermost object is level 1. With kMaxDepth at 16 the sixteenth nested container
        // still passes; the next makes 17 > 16, and the false returned ends the parse.
        _tooDeep = ++_depth > kMaxDepth;
        return !_tooDeep;
    }
    rapidjson::Document& _doc;
    int _depth = 0;
    bool _tooDeep = false;
};
}  // namespace

bool parse(const std::string& text, rapidjson::Document& doc, std::string& fault) {
    bool tooDeep = false;
    rapidjson::ParseResult parsed;
    auto generate = [&](rapidjson::Document& target) {
        DepthLimit limit(target);
        rapidjson::Reader reader;
        // As Document::Parse reads: the whole text, NUL bytes included, past a UTF-8 byte order mark.
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
        parsed = reader.Parse<kParseFlags>(in, limit);
        tooDeep = limit.tooDeep();
        return !parsed.IsError();
    };
    // Populate leaves doc as it was when generate returns false, so without this an object from an
    // earlier use would pass the IsObject check below.
    doc.SetNull();
    doc.Populate(generate);
    if (doc.IsObject()) return true;
    const std::string where = "at offset " + std::to_string(parsed.Offset());
    // Tested before IsError, because stopping the reader also counts as a parse error and would be
    // reported as invalid JSON.
    if (tooDeep)
        fault = "holds a value nested deeper than " + std::to_string(kMaxDepth) + " levels (" + where + ")";
    else if (parsed.IsError())
        fault = std::string("is not valid JSON (") + rapidjson::GetParseError_En(parsed.Code()) + " " +
                where + ")";
    else
        fault = "is not a JSON object";
    // Valid JSON such as [1, 2] has filled doc by now, and a refused text must leave it null.
    doc.SetNull();
    return false;
}

}  // namespace profile_parse
