#include "TestEnvironment.h"

#include "ClosedPort.h"
#include "GameSettingsNaming.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

namespace {

// A scratch folder for the whole process, removed at exit by the process that made it; a forked child
// that exits leaves it to its parent.
struct ProcessFolder {
    std::string path;
    pid_t owner = ::getpid();
    ProcessFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-tests-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create the process's scratch folder");
        path = pattern + "/";
    }
    ~ProcessFolder() {
        if (::getpid() != owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::string& dataFolder() {
    static std::string path;
    return path;
}

} // namespace

void isolateFromTheMachine() {
    nameGameSettings();
    static ProcessFolder process;
    dataFolder() = process.path + "data/";
    // A settings file that does not exist: the machine's own file is not read.
    ::setenv("LEXIVIEW_SETTINGS", (process.path + "no-settings.conf").c_str(), 1);
    ::setenv("LEXIVIEW_CONTENT_URL", closedContentUrl().c_str(), 1);
    ::setenv("LEXIVIEW_DATA_DIR", dataFolder().c_str(), 1);
    for (const char* name : {"LEXIVIEW_STORE_SECRET", "LEXIVIEW_REGION", "LEXIVIEW_HTTP_CONNECT_TIMEOUT",
                             "LEXIVIEW_HTTP_TIMEOUT"})
        ::unsetenv(name);
}

const std::string& processDataFolder() {
    return dataFolder();
}

} // namespace testing_support
