#pragma once
// The game's names for the engine's settings: "LEXIVIEW_" variables, a "lexiview" folder for the
// settings file and for the player's data, and the local content server when no other is set.

#include <stage/io/Settings.h>

stage::SettingsNaming gameSettingsNaming();

/// Gives the engine the game's names. First thing in every program that runs the game or reads its
/// files, before anything reads the settings; calling it again does nothing.
void nameGameSettings();
