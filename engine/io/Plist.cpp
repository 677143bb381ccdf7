/*
 * Turns property-list XML into a tree of Values by recursive descent over a tinyxml2 document.
 * readPlistFile loads the bytes and hands them to parsePlist, which checks the outer shape and
 * gives the single top-level value to PlistReader. There read branches on the tag name, and
 * readDict and readArray call it again for what they contain. A failure at any depth is logged and
 * passed up as false, so the caller gets a complete tree or a null Value.
 */
#include "engine/io/Plist.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

// tinyxml2 refuses deeper documents already; this keeps our own recursion bounded too.
constexpr int kMaxDepth = 128;

class PlistReader {
public:
    explicit PlistReader(const std::string& name) : _name(name) {}

    // Writes `out` only on success, since containers are built in a local and moved in last. The
    // top value has depth 0 and each dict or array adds one, so depth 128 is still read and 129 is
    // refused.
    bool read(const XMLElement* e, Value& out, int depth) {
        if (depth > kMaxDepth) return fail(e, "nesting too deep");
        const char* tag = e->Name();
        if (!std::strcmp(tag, "dict")) return readDict(e, out, depth);
        if (!std::strcmp(tag, "array")) return readArray(e, out, depth);
        if (!std::strcmp(tag, "true") || !std::strcmp(tag, "false")) {
            if (e->FirstChildElement()) return fail(e, "boolean with content");
            out = Value(tag[0] == 't');
            return true;
        }
        if (e->FirstChildElement()) return fail(e, "unexpected element inside a value");
        const char* text = e->GetText();
        std::string_view body = text ? text : "";
        if (!std::strcmp(tag, "string") || !std::strcmp(tag, "date")) {
            out = Value(std::string(body));
            return true;
        }
        if (!std::strcmp(tag, "integer")) return readInteger(e, body, out);
        if (!std::strcmp(tag, "real")) return readReal(e, body, out);
        if (!std::strcmp(tag, "data")) {
            std::vector<uint8_t> bytes;
            if (!base64Decode(body, bytes)) return fail(e, "bad base64 in <data>");
            // Built from a range, not a C string, so zero bytes in the data survive.
            out = Value(std::string(bytes.begin(), bytes.end()));
            return true;
        }
        return fail(e, "unknown element");
    }

    bool fail(const XMLElement* e, const char* why) {
        log("plist: \"%s\" line %d: %s <%s>", _name.c_str(), e->GetLineNum(), why, e->Name());
        return false;
    }

private:
    bool readDict(const XMLElement* e, Value& out, int depth) {
        ValueMap map;
        for (const XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) return fail(k, "expected <key> in <dict>, got");
            const XMLElement* v = k->NextSiblingElement();
            if (!v) return fail(k, "key without a value");
            const char* key = k->GetText();
            Value value;
            if (!read(v, value, depth + 1)) return false;
            // A repeated key overwrites the earlier value, and a key without text is stored under
            // the empty string.
            map[key ? key : ""] = std::move(value);
            // Moves to the value so that the loop's own step lands on the next key; otherwise the
            // value would be checked as a key.
            k = v;
        }
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const XMLElement* e, Value& out, int depth) {
        ValueVector items;
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value value;
            if (!read(c, value, depth + 1)) return false;
            items.push_back(std::move(value));
        }
        out = Value(std::move(items));
        return true;
    }

    bool readInteger(const XMLElement* e, std::string_view body, Value& out) {
        std::string s = trimmed(body);
        // strtoll sets errno on overflow but never clears it, so a stale ERANGE would send a small
        // number down the double branch.
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(s.c_str(), &end, 10);
        // "12abc" leaves end at 'a' and is refused. Empty text leaves end at the terminator, hence
        // the separate check.
        if (s.empty() || *end) return fail(e, "not an integer in");
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
            // Parsed again from the text because strtoll clamps beyond its own range. "3000000000"
            // exceeds INT_MAX and becomes a double.
            out = Value(std::strtod(s.c_str(), nullptr));
        } else {
            out = Value(static_cast<int>(v));
        }
        return true;
    }

    bool readReal(const XMLElement* e, std::string_view body, Value& out) {
        std::string s = trimmed(body);
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (s.empty() || *end) return fail(e, "not a number in");
        out = Value(v);
        return true;
    }

    // strtoll and strtod skip leading blanks but stop at trailing ones, which would fail the
    // callers' *end test. For "  42\n", b is 2 and e is 3, so two characters are kept.
    static std::string trimmed(std::string_view s) {
        const char* space = " \t\r\n";
        size_t b = s.find_first_not_of(space);
        if (b == std::string_view::npos) return {};
        size_t e = s.find_last_not_of(space);
        return std::string(s.substr(b, e - b + 1));
    }

    // A reference, not a copy: the string given to the constructor must outlive the reader.
    const std::string& _name;
};

}  // namespace

Value parsePlist(std::string_view xml, const std::string& nameForLog) {
    if (xml.empty()) {
        log("plist: \"%s\" is empty", nameForLog.c_str());
        return {};
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("plist: \"%s\" is not well-formed XML: %s (line %d)", nameForLog.c_str(), doc.ErrorName(),
            doc.ErrorLineNum());
        return {};
    }
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        log("plist: \"%s\" has no <plist> root", nameForLog.c_str());
        return {};
    }
    const XMLElement* top = root->FirstChildElement();
    if (!top) {
        log("plist: \"%s\" is empty", nameForLog.c_str());
        return {};
    }
    PlistReader reader(nameForLog);
    // A second value fails the whole plist before anything is read, rather than being dropped
    // unnoticed.
    if (top->NextSiblingElement()) {
        reader.fail(top->NextSiblingElement(), "more than one top-level value at");
        return {};
    }
    Value out;
    if (!reader.read(top, out, 0)) return {};
    return out;
}

Value readPlistFile(const std::string& file) {
    std::vector<uint8_t> bytes;
    ReadStatus status = FileUtils::getInstance()->getContents(file, bytes);
    if (status != ReadStatus::OK) {
        log("plist: cannot read \"%s\" (%s)", file.c_str(), toString(status));
        return {};
    }
    return parsePlist(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file);
}

}  // namespace engine
