#pragma once
// A loosely typed value for property bags (map properties, plists, layout
// user data). Conversions follow what a game expects from loose data:
// "12" reads as 12, 1 reads as true, a missing value reads as the default.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, STRING, VECTOR, MAP };

    Value() = default;
    Value(bool v) : _v(v) {}
    Value(int v) : _v(v) {}
    Value(long long v) : _v(static_cast<int>(v)) {}
    Value(float v) : _v(static_cast<double>(v)) {}
    Value(double v) : _v(v) {}
    Value(const char* v) : _v(std::string(v)) {}
    Value(std::string v) : _v(std::move(v)) {}
    Value(ValueVector v) : _v(std::move(v)) {}
    Value(ValueMap v) : _v(std::move(v)) {}

    Type getType() const { return static_cast<Type>(_v.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    std::string asString() const;
    // Empty containers for values of another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& o) const { return _v == o._v; }

private:
    std::variant<std::monostate, bool, int, double, std::string, ValueVector, ValueMap> _v;
};

}  // namespace engine
