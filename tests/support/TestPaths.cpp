/*
 * Creates a scratch folder with mkdtemp, which replaces the X's in the pattern in place, and
 * deletes it on destruction, ignoring a failed removal.
 */
#include "TestPaths.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace testing_support
