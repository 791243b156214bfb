#pragma once
// Where a level's pictures live: the first levels' pictures ship with the game in "<language>/images/",
// later levels' are downloaded into the writable folder.

#include <string>
#include <string_view>

/// The last level whose pictures ship with the game: 36 for "ru", 6 for every other language.
int lastShippedPictureLevel(std::string_view language);

/// A picture's file name from its name in the word row: ".jpg" is appended for "it" only.
std::string pictureFileName(std::string_view language, std::string_view pictureName);

/// Whether a picture name from the word list names a file right inside a picture folder: not empty, no
/// folder separator, not "." or "..". The word list comes from the content server, and any other name
/// would reach files outside the picture folders.
bool isPlainPictureName(std::string_view pictureName);
