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

// The settings' names without the application's prefix.
constexpr std::string_view kContentUrl = "CONTENT_URL";
constexpr std::string_view kStoreSecret = "STORE_SECRET";
constexpr std::string_view kDataDir = "DATA_DIR";
constexpr std::string_view kRegion = "REGION";
constexpr std::string_view kHttpConnectTimeout = "HTTP_CONNECT_TIMEOUT";
constexpr std::string_view kHttpTimeout = "HTTP_TIMEOUT";
constexpr std::string_view kKnownNames[] = {kContentUrl, kStoreSecret,        kDataDir,
                                            kRegion,     kHttpConnectTimeout, kHttpTimeout};

std::optional<SettingsNaming>& namingInUse() {
    static std::optional<SettingsNaming> naming;
    return naming;
}

bool& sharedLoaded() {
    static bool loaded = false;
    return loaded;
}

bool isKnownName(std::string_view name, const SettingsNaming& naming) {
    if (!name.starts_with(naming.variablePrefix)) return false;
    name.remove_prefix(naming.variablePrefix.size());
    for (std::string_view known : kKnownNames)
        if (known == name) return true;
    return false;
}

std::string settingsFilePath(const SettingsSources& sources, const SettingsNaming& naming,
                             const Lookup& environment) {
    if (!sources.filePath.empty()) return sources.filePath;
    if (auto named = environment(naming.variablePrefix + "SETTINGS")) return *named;
    const std::string inFolder = naming.folderName + "/settings.conf";
    if (auto config = environment("XDG_CONFIG_HOME")) return withTrailingSlash(*config) + inFolder;
    if (auto home = environment("HOME")) return withTrailingSlash(*home) + ".config/" + inFolder;
    return {};
}

// Values are never logged: any line may hold the store secret.
SettingValues readSettingsFile(const std::string& path, const SettingsNaming& naming) {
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
        if (!isKnownName(name, naming)) {
            STAGE_LOG_WARN(kTag, "%s line %d: unknown setting %.*s; line skipped", path.c_str(), number,
                           static_cast<int>(name.size()), name.data());
            continue;
        }
        values[std::string(name)] = std::string(trimmed(text.substr(equals + 1)));
    }
    return values;
}

std::string defaultDataDir(const SettingsNaming& naming, const Lookup& environment) {
    const std::string folder = naming.folderName + "/";
    if (auto data = environment("XDG_DATA_HOME")) return withTrailingSlash(*data) + folder;
    if (auto home = environment("HOME")) return withTrailingSlash(*home) + ".local/share/" + folder;
    return "/tmp/" + folder;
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
    const SettingsNaming naming = sources.naming.value_or(namingInUse().value_or(SettingsNaming{}));
    const Lookup environment =
        ignoringEmpty(sources.environment ? sources.environment : Lookup(processEnvironment));
    const std::string filePath = settingsFilePath(sources, naming, environment);
    const SettingValues fileValues = readSettingsFile(filePath, naming);
    auto value = [&](std::string_view name) -> std::optional<std::string> {
        const std::string fullName = naming.variablePrefix + std::string(name);
        if (auto fromEnvironment = environment(fullName)) return fromEnvironment;
        if (auto found = fileValues.find(fullName); found != fileValues.end() && !found->second.empty())
            return found->second;
        return std::nullopt;
    };

    Settings settings;
    settings.contentUrl = naming.defaultContentUrl;
    settings.dataDir = defaultDataDir(naming, environment);
    if (auto url = value(kContentUrl)) {
        if (auto parsed = parseContentUrl(*url))
            settings.contentUrl = *parsed;
        else
            STAGE_LOG_WARN(kTag, "%sCONTENT_URL is not an http:// or https:// address; using the default",
                           naming.variablePrefix.c_str());
    }
    if (auto secret = value(kStoreSecret)) settings.storeSecret = SecretText(*secret);
    if (auto folder = value(kDataDir)) settings.dataDir = withTrailingSlash(*folder);
    if (auto region = value(kRegion)) settings.region = *region;
    const struct {
        std::string_view name;
        std::chrono::seconds* field;
    } timeouts[] = {{kHttpConnectTimeout, &settings.httpConnectTimeout},
                    {kHttpTimeout, &settings.httpTimeout}};
    for (const auto& timeout : timeouts) {
        auto text = value(timeout.name);
        if (!text) continue;
        if (auto parsed = parseTimeout(*text))
            *timeout.field = *parsed;
        else
            STAGE_LOG_WARN(kTag, "%s%.*s must be whole seconds from 1 to 3600; using %lld",
                           naming.variablePrefix.c_str(), static_cast<int>(timeout.name.size()),
                           timeout.name.data(), static_cast<long long>(timeout.field->count()));
    }
    return settings;
}

void Settings::useNaming(SettingsNaming naming) {
    if (namingInUse() == naming) return;
    if (sharedLoaded()) {
        STAGE_LOG_ERROR(kTag, "settings named %s after they were read; the names stay as they were",
                        naming.variablePrefix.c_str());
        return;
    }
    namingInUse() = std::move(naming);
}

const Settings& Settings::shared() {
    static const Settings settings = [] {
        sharedLoaded() = true;
        return load();
    }();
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
