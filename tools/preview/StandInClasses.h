#pragma once
// Game classes in a preview. A layout names the game's own classes ("GameLayer", "Sticker"); the
// previewer shows their nodes as plain layers, with every property the file gives them, so a screen can
// be looked at without the game's behaviour running.

#include "stage/layout/NodeLoaderLibrary.h"

#include <string>

namespace preview {

/// Registers a plain-layer loader in `library` for each class name that `layoutFile` and the
/// sub-layouts it names use and that `library` does not know. Files that cannot be read are passed
/// over here; the layout reader reports them.
void registerStandIns(stage::NodeLoaderLibrary& library, const std::string& layoutFile);

} // namespace preview
