/*
 * Converts the stored value on demand: the scalar getters switch on its type and fall back to
 * false, zero or an empty string where no rule applies. getType() is the variant's index, so the
 * enum and the variant must list their types in the same order. The const container getters leave
 * a value of another type alone, while the mutable ones replace it.
 */
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(_v);
        case Type::INTEGER:
            return std::get<int>(_v) != 0;
        case Type::FLOAT:
            return std::get<double>(_v) != 0.0;
        case Type::STRING: {
            const auto& s = std::get<std::string>(_v);
            // Only these exact spellings and the empty string read as false; "False" and "0.0"
            // read as true.
            return !(s.empty() || s == "0" || s == "false" || s == "no");
        }
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(_v) ? 1 : 0;
        case Type::INTEGER:
            return std::get<int>(_v);
        case Type::FLOAT:
            // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
            return static_cast<int>(std::get<double>(_v));
        case Type::STRING:
            // Reads the leading number and ignores the rest: "12px" gives 12, and text without a
            // number gives 0.
            return std::atoi(std::get<std::string>(_v).c_str());
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(_v) ? 1.0 : 0.0;
        case Type::INTEGER:
            return std::get<int>(_v);
        case Type::FLOAT:
            return std::get<double>(_v);
        case Type::STRING:
            return std::atof(std::get<std::string>(_v).c_str());
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    char buf[64];
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(_v) ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(std::get<int>(_v));
        case Type::FLOAT:
            // Seventeen significant digits let the same double be read back, at the price of
            // longer text: 0.1 becomes 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(_v));
            return buf;
        case Type::STRING:
            return std::get<std::string>(_v);
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const {
    // Static, so the returned reference stays valid after the call.
    static const ValueVector empty;
    return getType() == Type::VECTOR ? std::get<ValueVector>(_v) : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return getType() == Type::MAP ? std::get<ValueMap>(_v) : empty;
}

ValueVector& Value::asValueVector() {
    // A mismatch discards the old contents, so even a call meant only for reading turns a string
    // into an empty vector.
    if (getType() != Type::VECTOR) _v = ValueVector{};
    return std::get<ValueVector>(_v);
}

ValueMap& Value::asValueMap() {
    if (getType() != Type::MAP) _v = ValueMap{};
    return std::get<ValueMap>(_v);
}

}  // namespace engine
