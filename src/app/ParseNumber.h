#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

// The whole of `s` as a finite number, in the form std::from_chars reads: "1.5", "-2e3"; no
// spaces, no "+", no hexadecimal.
inline bool parseFiniteDouble(const std::string& s, double& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // libc++ before 17 (the browser build's) has no floating-point from_chars; strtod in the
    // "C" locale reads the same numbers once the forms it adds are turned away.
    if (s.empty() || s.front() == '+' || std::isspace(static_cast<unsigned char>(s.front())) ||
        s.find_first_of("xX") != std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(out);
#else
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out);
#endif
}

}  // namespace app
