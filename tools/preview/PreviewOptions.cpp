/*
 * Turns the command line into PreviewOptions in one pass from left to right: an argument without a
 * leading "--" is the layout file, and any other takes the argument after it as its value. The
 * first mistake ends the pass through refuse(), which fills the error text and returns nothing.
 */
#include "PreviewOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace preview {

namespace {
constexpr const char* kUsage = "usage: lexiview_preview LAYOUT.stgb [--frame WxH] [--language CODE] "
                               "[--resources DIR] [--timeline NAME] [--seconds T] [--out FILE.png]";

// "480x800" gives 480 and 800. "480x" and "480x800x2" fail, because each side must be a number
// from 1 to 8192 with no characters left over.
bool parseFrame(std::string_view text, int& width, int& height) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    const auto number = [](std::string_view digits, int& value) {
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return failure == std::errc() && end == digits.data() + digits.size() && value > 0 && value <= 8192;
    };
    return number(text.substr(0, cross), width) && number(text.substr(cross + 1), height);
}

std::nullopt_t refuse(std::string& error, const std::string& why) {
    // An empty reason leaves the usage line alone, as when no layout file is given.
    error = why.empty() ? kUsage : why + "\n" + kUsage;
    return std::nullopt;
}

bool parseSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "2s" is refused by the end check. NaN
    // fails the range comparisons.
    return end && *end == '\0' && !text.empty() && seconds >= 0 && seconds <= 600;
}
} // namespace

std::optional<PreviewOptions> parsePreviewOptions(int argc, char** argv, std::string& error) {
    PreviewOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (!flag.starts_with("--")) {
            if (!options.layoutFile.empty()) return refuse(error, "two layout files given");
            options.layoutFile = argv[i];
            continue;
        }
        if (i + 1 >= argc) return refuse(error, std::string(flag) + " needs a value");
        const std::string value = argv[++i];
        bool good = true;
        if (flag == "--frame")
            good = parseFrame(value, options.frameWidth, options.frameHeight);
        else if (flag == "--language")
            options.language = value;
        else if (flag == "--resources")
            options.resourceRoot = value;
        else if (flag == "--timeline")
            options.timeline = value;
        else if (flag == "--seconds")
            good = parseSeconds(value, options.seconds);
        else if (flag == "--out")
            options.output = value;
        else
            good = false;
        // Unknown flags and values that do not parse both end up here.
        if (!good) return refuse(error, "bad option " + std::string(flag) + " " + value);
    }
    if (options.layoutFile.empty()) return refuse(error, "");
    return options;
}

} // namespace preview
