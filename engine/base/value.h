#pragma once
// A loosely typed value as read from property lists: null, bool, integer, real,
// string, array or dictionary. Conversions never fail: a mismatch gives 0, "" or empty.
#include <map>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;  // sorted, so files are written in a stable order

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, REAL, STRING, VECTOR, MAP };

    Value() = default;
    Value(bool v);               // NOLINT: implicit conversions keep call sites short
    Value(int v);                // NOLINT
    Value(long long v);          // NOLINT
    Value(double v);             // NOLINT
    Value(float v);              // NOLINT
    Value(const char* v);        // NOLINT
    Value(std::string v);        // NOLINT
    Value(ValueVector v);        // NOLINT
    Value(ValueMap v);           // NOLINT

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    bool asBool() const;
    int asInt() const;
    long long asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;  // numbers in their shortest form, bools as "true"/"false"
    const ValueVector& asValueVector() const;  // empty vector for other types
    const ValueMap& asValueMap() const;        // empty map for other types
    ValueVector& asValueVector();  // converts a non-vector to an empty vector first
    ValueMap& asValueMap();        // converts a non-map to an empty map first

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Type type_ = Type::NONE;
    bool bool_ = false;
    long long int_ = 0;
    double real_ = 0;
    std::string string_;
    ValueVector vector_;
    ValueMap map_;
};

}  // namespace engine
