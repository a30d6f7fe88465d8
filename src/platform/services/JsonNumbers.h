#pragma once

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace platform {

// A JSON number as an int, when it is an integer within an int's range. get<int>() would cut a
// fraction, wrap a wider integer and is undefined for a double beyond the range.
template <class Json>
std::optional<int> intOf(const Json& j) {
    const bool fits = j.is_number_unsigned()  ? j.template get<std::uint64_t>() <= INT_MAX
                      : j.is_number_integer() ? j.template get<std::int64_t>() >= INT_MIN &&
                                                    j.template get<std::int64_t>() <= INT_MAX
                                              : false;
    if (!fits) return std::nullopt;
    return static_cast<int>(j.template get<std::int64_t>());
}

// A JSON number as a float, when it is within a float's range (a larger one would become
// infinity, and then null in any JSON written back).
template <class Json>
std::optional<float> floatOf(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.template get<double>();
    if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace platform
