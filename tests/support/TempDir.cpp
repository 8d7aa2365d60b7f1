/*
 * Creates a uniquely named folder through mkdtemp and deletes its whole tree on destruction.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <cstdlib>

namespace heli::test {

TempDir::TempDir(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so the pattern must be a writable buffer and afterwards
    // holds the real name.
    if (!::mkdtemp(pattern.data())) std::abort();
    _path = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace heli::test
