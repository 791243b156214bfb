#pragma once
// The application's settings, read once at start.
//
// Each setting comes from, in order of precedence: its environment variable, the settings file, the
// default below. The settings file holds `NAME = value` lines with the same names as the environment
// variables; blank lines and lines starting with '#' are ignored, a malformed line or an unknown name is
// logged (by line number, never by content) and skipped. It is found at:
//   $LEXIVIEW_SETTINGS, else $XDG_CONFIG_HOME/lexiview/settings.conf, else ~/.config/lexiview/settings.conf
// A missing file is normal: the defaults make the game run against the local content server.
//
//   LEXIVIEW_CONTENT_URL           content server base address     default "http://127.0.0.1:8642"
//   LEXIVIEW_STORE_SECRET          the store service's secret      no default (empty)
//   LEXIVIEW_DATA_DIR              the player's data folder        default $XDG_DATA_HOME/lexiview/
//   LEXIVIEW_REGION                region code instead of the host's   default empty (ask the host)
//   LEXIVIEW_HTTP_CONNECT_TIMEOUT  seconds to connect              default 10
//   LEXIVIEW_HTTP_TIMEOUT          seconds for a whole request     default 30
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

/// Where the settings are read from; the defaults are the real file and the process environment.
struct SettingsSources {
    /// Settings file path; empty means the usual place (see above).
    std::string filePath;
    /// Looks up one environment variable (an empty value counts as unset); an empty function means the
    /// process environment.
    std::function<std::optional<std::string>(const std::string& name)> environment;
};

struct Settings {
    std::string contentUrl = "http://127.0.0.1:8642"; ///< no trailing '/'
    SecretText storeSecret;                           ///< empty when not set
    std::string dataDir;                              ///< ends in '/'; default $XDG_DATA_HOME/lexiview/
    std::string region;                               ///< empty: the host's region code decides
    std::chrono::seconds httpConnectTimeout{10};
    std::chrono::seconds httpTimeout{30};

    /// Loaded from the process environment and the usual settings file on first use.
    static const Settings& shared();
    static Settings load(const SettingsSources& sources = {});

    /// One line for the log: every setting, the secret only as set or not set.
    std::string describe() const;
};

} // namespace stage
