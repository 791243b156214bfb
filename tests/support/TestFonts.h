#pragma once
// The font tests draw labels with: the game's shipped label font, or DejaVu Sans where a checkout
// has no fonts yet.

#include "TestPaths.h"

#include <filesystem>
#include <string>

namespace testing_support {

inline std::string labelFontPath() {
    for (const std::string& candidate : {resourcesPath() + "fonts/Nunito-ExtraBold.ttf",
                                         std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return {};
}

} // namespace testing_support
