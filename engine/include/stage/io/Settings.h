#pragma once
// The application's settings, read once at start.
//
// The application names its settings (`SettingsNaming`): a prefix P for every variable and a folder F.
// Each setting comes from, in order of precedence: its environment variable, the settings file, the
// default below. The settings file holds `NAME = value` lines with the same names as the environment
// variables; blank lines and lines starting with '#' are ignored, a malformed line or an unknown name is
// logged (by line number, never by content) and skipped. It is found at:
//   $PSETTINGS, else $XDG_CONFIG_HOME/F/settings.conf, else ~/.config/F/settings.conf
// A missing file is normal: the defaults run the application against its default content server.
//
//   PCONTENT_URL           content server base address     default the naming's
//   PSTORE_SECRET          the store service's secret      no default (empty)
//   PDATA_DIR              the player's data folder        default $XDG_DATA_HOME/F/
//   PREGION                region code instead of the host's   default empty (ask the host)
//   PHTTP_CONNECT_TIMEOUT  seconds to connect              default 10
//   PHTTP_TIMEOUT          seconds for a whole request     default 30
//
// Threading: `shared()` loads on first use; after that the settings are read-only and any thread may read
// them.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace stage {

/// A text that must never reach a log, a screen or a file in clear. It only says whether it is set;
/// the value is taken with `reveal()` at the one place that hands it on.
class SecretText {
  public:
    SecretText() = default;
    explicit SecretText(std::string value) : value_(std::move(value)) {}
    bool empty() const { return value_.empty(); }
    const std::string& reveal() const { return value_; }

  private:
    std::string value_;
};

/// What an application calls its settings. An application that names none reads the engine's own
/// names below and has no content server.
struct SettingsNaming {
    std::string variablePrefix = "STAGE_"; ///< of every variable: P above
    std::string folderName = "stage";      ///< of the settings file's folder and of the data folder: F above
    std::string defaultContentUrl = {};    ///< the content server when none is set; no trailing '/'

    bool operator==(const SettingsNaming&) const = default;
};

/// Where the settings are read from; the defaults are the real file and the process environment.
struct SettingsSources {
    /// Settings file path; empty means the usual place (see above).
    std::string filePath;
    /// Looks up one environment variable (an empty value counts as unset); an empty function means the
    /// process environment.
    std::function<std::optional<std::string>(const std::string& name)> environment;
    /// The names to read; none means those given to `Settings::useNaming`.
    std::optional<SettingsNaming> naming;
};

struct Settings {
    std::string contentUrl; ///< no trailing '/'; default the naming's
    SecretText storeSecret; ///< empty when not set
    std::string dataDir;    ///< ends in '/'; default $XDG_DATA_HOME/F/
    std::string region;     ///< empty: the host's region code decides
    std::chrono::seconds httpConnectTimeout{10};
    std::chrono::seconds httpTimeout{30};

    /// Names the settings that `shared()` loads; call it before anything reads them. A later call with
    /// other names is logged and changes nothing.
    static void useNaming(SettingsNaming naming);
    /// Loaded from the process environment and the usual settings file on first use.
    static const Settings& shared();
    static Settings load(const SettingsSources& sources = {});

    /// One line for the log: every setting, the secret only as set or not set.
    std::string describe() const;
};

} // namespace stage
