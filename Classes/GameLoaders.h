#pragma once
// The node loaders through which the game's layout files make the game's own classes. Each read
// registers the loaders its file needs in a fresh library of the engine (which knows the engine's own
// node types); a class name such as "DialogLayer" may stand for different classes in different files.

#include <stage/layout/NodeLoaderLibrary.h>

/// "MainMenuLayer" and "ImageLayer": for "stageboard/Lexiview/MainMenuLayer011.stgb".
stage::NodeLoaderLibrary mainMenuLoaderLibrary();

/// "GameLayer", "QVImageLayer", "TopBar", "Sticker", "LetterLayer" and "CharactersContainer": for
/// "stageboard/Lexiview/GameLayer011.stgb".
stage::NodeLoaderLibrary gameScreenLoaderLibrary();
