/*
 * Makes the folder with mkdtemp and removes it through the error_code overload, so that a failed
 * removal does not throw from the destructor.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace testsupport {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pulpstand-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
