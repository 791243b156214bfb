#include "GameSettingsNaming.h"

stage::SettingsNaming gameSettingsNaming() {
    return {.variablePrefix = "LEXIVIEW_",
            .folderName = "lexiview",
            .defaultContentUrl = "http://127.0.0.1:8642"};
}

void nameGameSettings() {
    stage::Settings::useNaming(gameSettingsNaming());
}
