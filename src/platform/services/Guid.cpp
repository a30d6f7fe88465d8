#include "platform/services/Guid.h"

#include <uuid/uuid.h>

namespace platform {

std::string newGuid() {
    uuid_t id;
#ifdef __EMSCRIPTEN__
    // The browser's libuuid has only this one, random there (crypto.getRandomValues).
    uuid_generate(id);
#else
    uuid_generate_random(id);
#endif
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string(text, 36);
}

}  // namespace platform
