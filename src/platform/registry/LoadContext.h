#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Object.h"

namespace platform {

class GameObject;

// A scene file that cannot be loaded: names the file, the JSON location (a JSON pointer) and
// what was expected there.
class LoadError : public std::runtime_error {
  public:
    LoadError(std::string file, std::string location, const std::string& expected)
        : std::runtime_error(file + ": at " + (location.empty() ? "/" : location) + ": " +
                             expected),
          file_(std::move(file)),
          location_(std::move(location)) {}
    const std::string& file() const { return file_; }
    const std::string& location() const { return location_; }

  private:
    std::string file_;
    std::string location_;
};

// A JSON object key as one step of a JSON pointer ("a/b" gives "a~1b").
inline std::string pointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// What a field codec needs while a file is read: where it is, and a way to defer references
// until every object of the file exists.
class LoadContext {
  public:
    // Picks the id a reference stores from the object it names (the object itself, its
    // transform or one of its components); returns an empty id with `why` set on a mismatch.
    using Picker = std::function<ObjectId(GameObject&, std::string& why)>;

    virtual ~LoadContext() = default;
    virtual const std::string& file() const = 0;
    [[noreturn]] void fail(const std::string& location, const std::string& expected) const {
        throw LoadError(file(), location, expected);
    }
    // Resolves `target` (a path within the file, or {"template": name}) once the file is
    // built and writes the picked id to `slot`.
    virtual void deferRef(ObjectId* slot, const nlohmann::json& target, std::string location,
                          Picker pick) = 0;
    // Drops references deferred into [begin, end): a field read again (an instance entry and
    // then an override) replaces them, and a re-read list frees their storage.
    virtual void forgetRefs(const void* begin, const void* end) {
        (void)begin;
        (void)end;
    }
};

}  // namespace platform
