#pragma once
// The previewer's command line:
//
//     lexiview_preview LAYOUT.stgb [--frame 480x800] [--language en] [--resources Resources]
//                      [--timeline NAME] [--seconds T] [--out preview.png]

#include <optional>
#include <string>

namespace preview {

/// What to preview and how. Defaults as listed.
struct PreviewOptions {
    std::string layoutFile; // required; resource-relative or absolute
    int frameWidth = 480;   // host surface in pixels
    int frameHeight = 800;
    std::string language = "en"; // whose "<language>/local.xml" replaces label keys
    std::string resourceRoot = "Resources";
    std::string timeline; // "" = none run
    double seconds = 0;   // how long the timeline (and everything else) runs first
    std::string output = "preview.png";
};

/// The options, or nothing with a message in `error` (usage included) when the line is wrong.
std::optional<PreviewOptions> parsePreviewOptions(int argc, char** argv, std::string& error);

} // namespace preview
