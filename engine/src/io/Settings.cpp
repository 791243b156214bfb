#include "stage/io/Settings.h"

#include "stage/core/AddressText.h"
#include "stage/core/Log.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string_view>

namespace stage {

namespace {
constexpr const char* kTag = "Settings";
constexpr std::chrono::seconds kLongestTimeout{3600};

using Lookup = std::function<std::optional<std::string>(const std::string&)>;
using SettingValues = std::map<std::string, std::string, std::less<>>;

std::optional<std::string> processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

// An empty variable counts as unset, as shells make it easy to set one by accident.
Lookup ignoringEmpty(Lookup lookup) {
    return [lookup = std::move(lookup)](const std::string& name) -> std::optional<std::string> {
        auto value = lookup(name);
        if (value && value->empty()) return std::nullopt;
        return value;
    };
}

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool isSettingName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(c == '_' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

const std::string kKnownNames[] = {
    "LEXIVIEW_CONTENT_URL", "LEXIVIEW_STORE_SECRET",         "LEXIVIEW_DATA_DIR",
    "LEXIVIEW_REGION",      "LEXIVIEW_HTTP_CONNECT_TIMEOUT", "LEXIVIEW_HTTP_TIMEOUT"};

bool isKnownName(std::string_view name) {
    for (const auto& known : kKnownNames)
        if (known == name) return true;
    return false;
}

std::string settingsFilePath(const SettingsSources& sources, const Lookup& environment) {
    if (!sources.filePath.empty()) return sources.filePath;
    if (auto named = environment("LEXIVIEW_SETTINGS")) return *named;
    if (auto config = environment("XDG_CONFIG_HOME"))
        return withTrailingSlash(*config) + "lexiview/settings.conf";
    if (auto home = environment("HOME")) return withTrailingSlash(*home) + ".config/lexiview/settings.conf";
    return {};
}

// Values are never logged: any line may hold the store secret.
SettingValues readSettingsFile(const std::string& path) {
    SettingValues values;
    std::ifstream in(path);
    if (!in) return values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        const auto equals = text.find('=');
        const std::string_view name = trimmed(text.substr(0, equals));
        if (equals == std::string_view::npos || !isSettingName(name)) {
            STAGE_LOG_WARN(kTag, "%s line %d: expected NAME = value; line skipped", path.c_str(), number);
            continue;
        }
        if (!isKnownName(name)) {
            STAGE_LOG_WARN(kTag, "%s line %d: unknown setting %.*s; line skipped", path.c_str(), number,
                           static_cast<int>(name.size()), name.data());
            continue;
        }
        values[std::string(name)] = std::string(trimmed(text.substr(equals + 1)));
    }
    return values;
}

std::string defaultDataDir(const Lookup& environment) {
    if (auto data = environment("XDG_DATA_HOME")) return withTrailingSlash(*data) + "lexiview/";
    if (auto home = environment("HOME")) return withTrailingSlash(*home) + ".local/share/lexiview/";
    return "/tmp/lexiview/";
}

std::optional<std::chrono::seconds> parseTimeout(const std::string& text) {
    long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (seconds <= 0 || std::chrono::seconds(seconds) > kLongestTimeout) return std::nullopt;
    return std::chrono::seconds(seconds);
}

std::optional<std::string> parseContentUrl(std::string url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return std::nullopt;
    while (url.ends_with('/'))
        url.pop_back();
    return url;
}
} // namespace

Settings Settings::load(const SettingsSources& sources) {
    const Lookup environment =
        ignoringEmpty(sources.environment ? sources.environment : Lookup(processEnvironment));
    const std::string filePath = settingsFilePath(sources, environment);
    const SettingValues fileValues = readSettingsFile(filePath);
    auto value = [&](const std::string& name) -> std::optional<std::string> {
        if (auto fromEnvironment = environment(name)) return fromEnvironment;
        if (auto found = fileValues.find(name); found != fileValues.end() && !found->second.empty())
            return found->second;
        return std::nullopt;
    };

    Settings settings;
    settings.dataDir = defaultDataDir(environment);
    if (auto url = value("LEXIVIEW_CONTENT_URL")) {
        if (auto parsed = parseContentUrl(*url))
            settings.contentUrl = *parsed;
        else
            STAGE_LOG_WARN(kTag,
                           "LEXIVIEW_CONTENT_URL is not an http:// or https:// address; using the default");
    }
    if (auto secret = value("LEXIVIEW_STORE_SECRET")) settings.storeSecret = SecretText(*secret);
    if (auto folder = value("LEXIVIEW_DATA_DIR")) settings.dataDir = withTrailingSlash(*folder);
    if (auto region = value("LEXIVIEW_REGION")) settings.region = *region;
    const struct {
        const char* name;
        std::chrono::seconds* field;
    } timeouts[] = {{"LEXIVIEW_HTTP_CONNECT_TIMEOUT", &settings.httpConnectTimeout},
                    {"LEXIVIEW_HTTP_TIMEOUT", &settings.httpTimeout}};
    for (const auto& timeout : timeouts) {
        auto text = value(timeout.name);
        if (!text) continue;
        if (auto parsed = parseTimeout(*text))
            *timeout.field = *parsed;
        else
            STAGE_LOG_WARN(kTag, "%s must be whole seconds from 1 to 3600; using %lld", timeout.name,
                           static_cast<long long>(timeout.field->count()));
    }
    return settings;
}

const Settings& Settings::shared() {
    static const Settings settings = load();
    return settings;
}

std::string Settings::describe() const {
    return "content server " + withoutUserInfo(contentUrl, contentUrl) + ", store secret " +
           (storeSecret.empty() ? "not set" : "set") + ", data folder " + dataDir + ", region " +
           (region.empty() ? "from the host" : region) + ", HTTP timeouts " +
           std::to_string(httpConnectTimeout.count()) + " s to connect, " +
           std::to_string(httpTimeout.count()) + " s per request";
}

} // namespace stage
