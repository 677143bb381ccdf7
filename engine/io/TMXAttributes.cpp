// Attribute and property reading shared by the TMX element readers.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/io/TMXReading.h"

namespace engine::tmxread {

std::string stringAttr(const XMLElement* e, const char* name, const char* fallback) {
    const char* v = e->Attribute(name);
    return v ? v : fallback;
}

int intAttr(const XMLElement* e, const char* name, int fallback) {
    int v = fallback;
    return e->QueryIntAttribute(name, &v) == tinyxml2::XML_SUCCESS ? v : fallback;
}

float floatAttr(const XMLElement* e, const char* name, float fallback) {
    float v = fallback;
    // "nan" and "inf" parse, but no position or size may be either.
    return e->QueryFloatAttribute(name, &v) == tinyxml2::XML_SUCCESS && std::isfinite(v) ? v : fallback;
}

bool boolAttr(const XMLElement* e, const char* name, bool fallback) {
    const char* v = e->Attribute(name);
    if (!v) return fallback;
    std::string s = v;
    return s == "1" || s == "true";
}

std::optional<Color4B> parseColor(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    uint32_t v = static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
    uint8_t a = hex.size() == 8 ? static_cast<uint8_t>(v >> 24) : 255;
    return Color4B(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), a);
}

std::string resolvePath(const std::string& baseFile, const std::string& reference) {
    if (reference.empty()) return reference;
    std::filesystem::path p(reference);
    if (!p.is_absolute()) p = std::filesystem::path(baseFile).parent_path() / p;
    // Packaged asset names may not hold "..": fold them away where they can be.
    return p.lexically_normal().generic_string();
}

namespace {
// Whole-text numbers only: "12abc" is not an int.
bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0';
}

Value typedValue(const XMLElement* property, const std::string& type, const std::string& text) {
    if (type == "class") return readProperties(property);
    if (type == "int" || type == "object") {
        int v = 0;
        if (parseInt(text, v)) return v;
    } else if (type == "float") {
        double v = 0;
        if (parseDouble(text, v)) return v;
    } else if (type == "bool") {
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
    } else {
        // string, color and file (never opened) stay text, as do types Tiled may add later.
        return text;
    }
    // A value that does not fit its type is kept as written.
    return text;
}
}  // namespace

ValueMap readProperties(const XMLElement* owner) {
    ValueMap out;
    const XMLElement* props = owner->FirstChildElement("properties");
    if (!props) return out;
    for (const XMLElement* p = props->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        if (!name) continue;
        // Multi-line strings are written as the element's text instead of a value.
        const char* value = p->Attribute("value");
        if (!value) value = p->GetText();
        out[name] = typedValue(p, stringAttr(p, "type", "string"), value ? value : "");
    }
    return out;
}

}  // namespace engine::tmxread
