#include "stage/io/Settings.h"

#include "LogCapture.h"
#include "TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using stage::Settings;
using stage::SettingsSources;

struct Environment {
    std::map<std::string, std::string> variables;
    SettingsSources sources(const std::string& filePath) const {
        return {filePath,
                [vars = variables](const std::string& name) -> std::optional<std::string> {
                    auto found = vars.find(name);
                    if (found == vars.end()) return std::nullopt;
                    return found->second;
                },
                std::nullopt};
    }
};

std::string writeFile(const testing_support::ScratchFolder& scratch, const std::string& text) {
    // The name is appended without a separator, so scratch.path() has to end in a slash.
    const std::string path = scratch.path() + "settings.conf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
}

TEST(Settings, EnvironmentWinsOverFileWhichWinsOverDefault) {
    const struct {
        const char* environment; // nullptr: unset
        const char* file;        // nullptr: not in the file
        const char* expected;
    } rows[] = {
        {nullptr, nullptr, "http://127.0.0.1:8642"},
        {nullptr, "http://files.example:81", "http://files.example:81"},
        {"http://env.example", "http://files.example:81", "http://env.example"},
        {"http://env.example/", nullptr, "http://env.example"},
        {"", "http://files.example:81", "http://files.example:81"}, // an empty variable counts as unset
        {"ftp://env.example", nullptr, "http://127.0.0.1:8642"},    // not HTTP: logged, default kept
    };
    for (const auto& row : rows) {
        testing_support::ScratchFolder scratch;
        Environment environment;
        if (row.environment) environment.variables["LEXIVIEW_CONTENT_URL"] = row.environment;
        // A row without a file value still gets a file, just an empty one, so the path exists in
        // each row.
        const std::string file = row.file ? std::string("LEXIVIEW_CONTENT_URL = ") + row.file + "\n" : "";
        testing_support::LogCapture log;
        const Settings settings = Settings::load(environment.sources(writeFile(scratch, file)));
        EXPECT_EQ(settings.contentUrl, row.expected)
            << "environment " << (row.environment ? row.environment : "unset") << ", file "
            << (row.file ? row.file : "none");
    }
}

TEST(Settings, AnApplicationsNamingChoosesItsVariablesItsFileAndItsFolders) {
    testing_support::ScratchFolder scratch;
    std::filesystem::create_directories(scratch.path() + "config/other");
    std::ofstream(scratch.path() + "config/other/settings.conf")
        << "OTHER_HTTP_TIMEOUT = 5\nLEXIVIEW_HTTP_TIMEOUT = 7\n";
    std::ofstream(scratch.path() + "named.conf") << "OTHER_REGION = it\n";
    const stage::SettingsNaming other{
        .variablePrefix = "OTHER_", .folderName = "other", .defaultContentUrl = "http://other.example"};
    Environment environment;
    environment.variables = {{"XDG_CONFIG_HOME", scratch.path() + "config"},
                             {"XDG_DATA_HOME", "/data"},
                             {"LEXIVIEW_CONTENT_URL", "http://game.example"},
                             {"LEXIVIEW_REGION", "de"}};
    SettingsSources sources = environment.sources("");
    sources.naming = other;
    testing_support::LogCapture log;
    const Settings fromItsFolder = Settings::load(sources);
    EXPECT_EQ(fromItsFolder.contentUrl, "http://other.example") << "the game's variable is not its own";
    EXPECT_EQ(fromItsFolder.dataDir, "/data/other/");
    EXPECT_EQ(fromItsFolder.region, "");
    EXPECT_EQ(fromItsFolder.httpTimeout, std::chrono::seconds(5));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("unknown setting LEXIVIEW_HTTP_TIMEOUT"), std::string::npos)
        << log.lines()[0];

    environment.variables["OTHER_SETTINGS"] = scratch.path() + "named.conf";
    sources = environment.sources("");
    sources.naming = other;
    const Settings fromTheNamedFile = Settings::load(sources);
    EXPECT_EQ(fromTheNamedFile.region, "it");
    EXPECT_EQ(fromTheNamedFile.httpTimeout, std::chrono::seconds(30));
}

TEST(Settings, DefaultsWithoutFileOrEnvironment) {
    Environment environment;
    environment.variables["XDG_DATA_HOME"] = "/home/player/.data";
    // A file that does not exist is no failure: load still returns, with defaults for whatever the
    // environment leaves open.
    const Settings settings = Settings::load(environment.sources("/nonexistent/settings.conf"));
    EXPECT_EQ(settings.contentUrl, "http://127.0.0.1:8642");
    EXPECT_TRUE(settings.storeSecret.empty());
    // The data folder is built from XDG_DATA_HOME plus "/lexiview/", ending in a slash.
    EXPECT_EQ(settings.dataDir, "/home/player/.data/lexiview/");
    EXPECT_EQ(settings.region, "");
    EXPECT_EQ(settings.httpConnectTimeout.count(), 10);
    EXPECT_EQ(settings.httpTimeout.count(), 30);
}

TEST(Settings, FileIsFoundThroughTheSettingsVariableThenTheConfigFolder) {
    testing_support::ScratchFolder scratch;
    std::filesystem::create_directories(scratch.path() + "config/lexiview");
    std::ofstream(scratch.path() + "config/lexiview/settings.conf") << "LEXIVIEW_REGION = fr\n";
    std::ofstream(scratch.path() + "named.conf") << "LEXIVIEW_REGION = it\n";

    Environment environment;
    environment.variables["XDG_CONFIG_HOME"] = scratch.path() + "config";
    // With XDG_CONFIG_HOME as the only variable, the file is lexiview/settings.conf below that
    // folder, hence "fr".
    EXPECT_EQ(Settings::load(environment.sources("")).region, "fr");
    // Both files now exist and both variables are set. The sources are made anew so that the
    // lookup sees this one, and the named file wins with "it".
    environment.variables["LEXIVIEW_SETTINGS"] = scratch.path() + "named.conf";
    EXPECT_EQ(Settings::load(environment.sources("")).region, "it");
}

TEST(Settings, MalformedLinesAreLoggedByNumberAndSkipped) {
    testing_support::ScratchFolder scratch;
    const std::string path = writeFile(scratch, "# local server\n"
                                                "\n"
                                                "LEXIVIEW_DATA_DIR = /srv/lexiview\n"
                                                "just some words\n"
                                                "LEXIVIEW_COLOUR = blue\n"
                                                "LEXIVIEW_HTTP_TIMEOUT = soon\n"
                                                "LEXIVIEW_HTTP_CONNECT_TIMEOUT=3\n");
    testing_support::LogCapture log;
    const Settings settings = Settings::load(Environment{}.sources(path));
    // The file gives the folder without a final slash; load adds it.
    EXPECT_EQ(settings.dataDir, "/srv/lexiview/");
    EXPECT_EQ(settings.httpConnectTimeout.count(), 3);
    // The unreadable value leaves the default of 30 in place.
    EXPECT_EQ(settings.httpTimeout.count(), 30);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("line 4"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("line 5: unknown setting LEXIVIEW_COLOUR"), std::string::npos)
        << log.lines()[1];
    EXPECT_NE(log.lines()[2].find("LEXIVIEW_HTTP_TIMEOUT"), std::string::npos) << log.lines()[2];
}

TEST(Settings, StoreSecretIsReadButNeverLogged) {
    const std::string secret = "pomegranate-7781";
    testing_support::ScratchFolder scratch;
    // A file that mangles the secret in every way a player might: no '=', a mistyped name, a bad name.
    const std::string path =
        writeFile(scratch, "LEXIVIEW_STORE_SECRET = file-" + secret + "\n" + secret + "\n" +
                               "LEXIVIEW_STORE_SECRT = " + secret + "\n" + "store " + secret + " = x\n");
    // The same file is read in both rounds, so its three bad lines are logged whether or not the
    // environment supplies the secret.
    for (bool fromEnvironment : {false, true}) {
        Environment environment;
        if (fromEnvironment) environment.variables["LEXIVIEW_STORE_SECRET"] = secret;
        testing_support::LogCapture log;
        const Settings settings = Settings::load(environment.sources(path));
        // The "file-" prefix tells the two sources apart. It also keeps the bare secret inside the
        // file's value, so the search below catches either one.
        EXPECT_EQ(settings.storeSecret.reveal(), fromEnvironment ? secret : "file-" + secret);
        stage::logMessage(stage::LogLevel::Info, "Settings", "%s", settings.describe().c_str());
        // Three messages come from the bad lines and one from the describe() call above.
        ASSERT_EQ(log.lines().size(), 4u);
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        // The description may say that a secret is set, but not what it is.
        EXPECT_NE(log.lines().back().find("store secret set"), std::string::npos);
    }
}

TEST(Settings, APasswordInTheContentAddressIsNeverDescribed) {
    Environment environment;
    environment.variables["LEXIVIEW_CONTENT_URL"] = "http://user:pomegranate-7781@content.example/";
    testing_support::ScratchFolder scratch;
    const Settings settings = Settings::load(environment.sources(scratch.path() + "absent.conf"));
    EXPECT_EQ(settings.contentUrl, "http://user:pomegranate-7781@content.example") << "still used as given";
    EXPECT_EQ(settings.describe().find("pomegranate"), std::string::npos) << settings.describe();
    EXPECT_NE(settings.describe().find("http://content.example"), std::string::npos) << settings.describe();
}

} // namespace
