#include "game/data/ProfileSalvage.h"

#include <rapidjson/reader.h>

#include <optional>

#include "game/data/ProfileParse.h"

namespace profile_salvage {

namespace {
// A plain cursor over the text. rapidjson's StringStream is copied while a value is read and
// only then written back, so a handler would see where the value began; this one it cannot copy.
struct Cursor {
    using Ch = char;
    // Positions count from the text's start, whatever `from` skips.
    Cursor(const char* text, size_t from) : begin(text), at(text + from) {}
    Ch Peek() const { return *at; }
    Ch Take() { return *at++; }
    size_t Tell() const { return static_cast<size_t>(at - begin); }
    // Reading only.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }
    const char* begin;
    const char* at;
};

class MemberCollector : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, MemberCollector> {
public:
    MemberCollector(rapidjson::Document& doc, const Cursor& in) : _doc(doc), _in(in) { _doc.SetObject(); }

    bool Null() { return scalar(rapidjson::Value()); }
    bool Bool(bool b) { return scalar(rapidjson::Value(b)); }
    bool Int(int i) { return scalar(rapidjson::Value(i)); }
    bool Uint(unsigned u) { return scalar(rapidjson::Value(u)); }
    bool Int64(int64_t i) { return scalar(rapidjson::Value(i)); }
    bool Uint64(uint64_t u) { return scalar(rapidjson::Value(u)); }
    bool Double(double d) { return scalar(rapidjson::Value(d)); }
    bool String(const char* s, rapidjson::SizeType length, bool) {
        return scalar(rapidjson::Value(s, length, _doc.GetAllocator()));
    }
    bool Key(const char* s, rapidjson::SizeType length, bool) {
        if (_depth == 1) {
            commitPending();
            _key.assign(s, length);
        }
        return true;
    }
    bool StartObject() {
        ++_depth;
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        if (_depth == 1) commitPending();
        --_depth;
        return true;
    }
    // A top-level array is no profile at all.
    bool StartArray() { return _depth++ > 0; }
    bool EndArray(rapidjson::SizeType) {
        --_depth;
        return true;
    }

    // After the fault: the last value counts if its delimiter was read.
    void finish(const std::string& text) {
        if (!_pending) return;
        size_t at = _pendingEnd;
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
        if (at < text.size() && (text[at] == ',' || text[at] == '}')) commitPending();
        _pending.reset();
    }

    size_t count() const { return _doc.MemberCount(); }

private:
    bool scalar(rapidjson::Value value) {
        if (_depth == 0) return false;
        if (_depth == 1) {
            _pending.emplace(std::move(value));
            _pendingEnd = _in.Tell();
        }
        return true;
    }

    void commitPending() {
        if (!_pending) return;
        if (_doc.HasMember(_key.c_str())) {
            _doc[_key.c_str()] = *_pending;
        } else {
            rapidjson::Value name(_key.c_str(), static_cast<rapidjson::SizeType>(_key.size()),
                                  _doc.GetAllocator());
            _doc.AddMember(name, *_pending, _doc.GetAllocator());
        }
        _pending.reset();
    }

    rapidjson::Document& _doc;
    const Cursor& _in;
    int _depth = 0;
    std::string _key;
    std::optional<rapidjson::Value> _pending;
    size_t _pendingEnd = 0;
};
}  // namespace

size_t readMembersBeforeFault(const std::string& text, rapidjson::Document& doc) {
    // The whole-file parse skips an editor's byte order mark; so does this one.
    constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    Cursor in(text.c_str(), text.rfind(kByteOrderMark, 0) == 0 ? 3 : 0);
    MemberCollector collector(doc, in);
    rapidjson::Reader reader;
    reader.Parse<profile_parse::kParseFlags>(in, collector);
    collector.finish(text);
    return collector.count();
}

}  // namespace profile_salvage
