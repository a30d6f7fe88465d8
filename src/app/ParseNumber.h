#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace app {

// strtod held to the form std::from_chars reads: libc++ before 17 (the browser build's) has no
// floating-point from_chars. The "C" locale is the game's, so the decimal point is '.'.
inline bool parseFiniteDoubleWithStrtod(std::string_view s, double& out) {
    // The forms strtod reads and from_chars does not.
    if (s.empty() || s.front() == '+' || std::isspace(static_cast<unsigned char>(s.front())) ||
        s.find_first_of("xX") != std::string_view::npos)
        return false;
    const std::string text(s);  // strtod reads up to a NUL
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The whole of `s` as a finite number: "1.5", "-2e3"; no spaces, no "+", no hexadecimal.
inline bool parseFiniteDouble(std::string_view s, double& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    return parseFiniteDoubleWithStrtod(s, out);
#else
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out);
#endif
}

}  // namespace app
