/*
 * Pairs class names with the loaders that make the game's own nodes, on top of the loaders the
 * engine brings. Both functions build a new library at each call and return it by value, so the
 * names registered for the menu and those for the game screen stay apart and neither function
 * depends on the other having run.
 */
#include "GameLoaders.h"

#include "GameLayer.h"
#include "ImageLayer.h"
#include "LetterLayer.h"
#include "MainMenuLayer.h"
#include "QVImageLayer.h"
#include "Sticker.h"
#include "TopBar.h"

stage::NodeLoaderLibrary mainMenuLoaderLibrary() {
    stage::NodeLoaderLibrary library = stage::NodeLoaderLibrary::withEngineLoaders();
    library.registerLoader("MainMenuLayer", MainMenuLayerLoader::loader());
    library.registerLoader("ImageLayer", ImageLayerLoader::loader());
    return library;
}

stage::NodeLoaderLibrary gameScreenLoaderLibrary() {
    stage::NodeLoaderLibrary library = stage::NodeLoaderLibrary::withEngineLoaders();
    library.registerLoader("GameLayer", GameLayerLoader::loader());
    library.registerLoader("QVImageLayer", QVImageLayerLoader::loader());
    library.registerLoader("TopBar", TopBarLoader::loader());
    library.registerLoader("Sticker", StickerLoader::loader());
    library.registerLoader("LetterLayer", LetterLayerLoader::loader());
    library.registerLoader("CharactersContainer", CharactersContainerLoader::loader());
    return library;
}
