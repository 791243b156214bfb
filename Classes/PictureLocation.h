#pragma once
// Where a level's pictures live: the first levels' pictures ship with the game in "<language>/images/",
// later levels' are downloaded into the writable folder.

#include <string>
#include <string_view>

/// The last level whose pictures ship with the game: 36 for "ru", 6 for every other language.
int lastShippedPictureLevel(std::string_view language);

/// A picture's file name from its name in the word row: ".jpg" is appended for "it" only.
std::string pictureFileName(std::string_view language, std::string_view pictureName);

/// Whether a picture name from the word list is a plain file name, right inside a picture folder: not
/// empty, no path separator, no "..", no leading dot, no control byte. The word list comes from the
/// content server, and any other name could reach files outside the picture folders or an address.
bool isSafePictureName(std::string_view pictureName);

/// Whether the downloaded picture of a word row's picture name is in the writable folder. A name that is
/// no safe picture name is never present, whatever file it would reach.
bool downloadedPictureExists(std::string_view language, std::string_view pictureName);
