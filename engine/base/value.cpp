/*
 * Holds one loosely typed value as a type tag beside a separate member for each kind of content;
 * the tag decides which member counts. The scalar readers switch on the tag and convert, with
 * asInt going through asInt64 and asFloat through asDouble, so their rules for strings and reals
 * carry over. The const container readers leave the value as it is, while the non-const ones may
 * replace it.
 */
#include "engine/base/value.h"

#include "engine/base/real_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Const accessors return references to these on a type mismatch, so they have to outlive the call.
const ValueVector EMPTY_VECTOR;
const ValueMap EMPTY_MAP;

double shortestFloatAsDouble(float v) {
    char text[32];
    // Nine significant digits identify any float, so the loop ends early for all but NaN, which
    // never equals itself and reaches the last return.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) return std::strtod(text, nullptr);
    }
    return v;
}

}  // namespace

Value::Value(bool v) : type_(Type::BOOLEAN), bool_(v) {}
Value::Value(int v) : type_(Type::INTEGER), int_(v) {}
Value::Value(long long v) : type_(Type::INTEGER), int_(v) {}
Value::Value(double v) : type_(Type::REAL), real_(v) {}
// A float keeps the decimal it was written as (0.1f reads back as 0.1, not 0.10000000149...).
Value::Value(float v) : type_(Type::REAL), real_(shortestFloatAsDouble(v)) {}
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::move(v)) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::move(v)) {}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN: return bool_;
        case Type::INTEGER: return int_ != 0;
        case Type::REAL: return real_ != 0;
        // The two words match exactly; other text counts by its leading integer, so "2" is true
        // while "yes" and "0.5" are false.
        case Type::STRING: return string_ == "true" || string_ == "YES" || asInt64() != 0;
        default: return false;
    }
}

long long Value::asInt64() const {
    switch (type_) {
        case Type::BOOLEAN: return bool_ ? 1 : 0;
        case Type::INTEGER: return int_;
        // Out-of-range reals would be undefined to convert; they clamp instead.
        case Type::REAL:
            // NaN has to be caught first: it fails both comparisons below and would reach the
            // cast.
            if (std::isnan(real_)) return 0;
            if (real_ >= 9.2e18) return 9'200'000'000'000'000'000LL;
            if (real_ <= -9.2e18) return -9'200'000'000'000'000'000LL;
            return static_cast<long long>(real_);
        // Reads the leading integer and ignores the rest: "12abc" gives 12, "abc" gives 0.
        case Type::STRING: return std::strtoll(string_.c_str(), nullptr, 10);
        default: return 0;
    }
}

int Value::asInt() const {
    const long long v = asInt64();
    // Clamps instead of wrapping: the string "3000000000" gives 2147483647.
    if (v > 2147483647LL) return 2147483647;
    if (v < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BOOLEAN: return bool_ ? 1 : 0;
        case Type::INTEGER: return static_cast<double>(int_);
        case Type::REAL: return real_;
        case Type::STRING: return std::strtod(string_.c_str(), nullptr);
        default: return 0;
    }
}

// Clamped: a double beyond the float range has no float value to convert to.
float Value::asFloat() const {
    const double value = asDouble();
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    constexpr double largest = std::numeric_limits<float>::max();
    // Infinities also end up at the largest finite float of their sign.
    return static_cast<float>(std::clamp(value, -largest, largest));
}

std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN: return bool_ ? "true" : "false";
        case Type::INTEGER: return std::to_string(int_);
        // A whole real prints without a point: 2.0 gives "2".
        case Type::REAL: return shortestPrintedReal(real_);
        case Type::STRING: return string_;
        default: return {};
    }
}

const ValueVector& Value::asValueVector() const { return type_ == Type::VECTOR ? vector_ : EMPTY_VECTOR; }

const ValueMap& Value::asValueMap() const { return type_ == Type::MAP ? map_ : EMPTY_MAP; }

ValueVector& Value::asValueVector() {
    // Whatever the value held is lost here, so even a read through a non-const Value can change
    // it.
    if (type_ != Type::VECTOR) *this = Value(ValueVector{});
    return vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) *this = Value(ValueMap{});
    return map_;
}

bool Value::operator==(const Value& o) const {
    // No conversion between types: integer 1 and real 1.0 differ. Containers compare element by
    // element under the same rule.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::BOOLEAN: return bool_ == o.bool_;
        case Type::INTEGER: return int_ == o.int_;
        case Type::REAL: return real_ == o.real_;
        case Type::STRING: return string_ == o.string_;
        case Type::VECTOR: return vector_ == o.vector_;
        case Type::MAP: return map_ == o.map_;
    }
    return false;
}

}  // namespace engine
