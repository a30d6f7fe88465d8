#pragma once

// The build option PULP_VALIDATE (on in the sanitizer presets) makes the runtime check its own
// indexes against the state they index after every change (see Runtime.h). Off, the checks are
// compiled out.
#ifndef PULP_VALIDATE
#define PULP_VALIDATE 0
#endif

namespace platform {

inline constexpr bool kValidate = PULP_VALIDATE != 0;

}  // namespace platform
