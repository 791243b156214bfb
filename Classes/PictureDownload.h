#pragma once
// The rules for fetching one of a level's pictures from the content server and keeping it.
//
// Picture names come from the downloaded word list, so they are outside input: a name is used only
// when it stays a plain file name both in the data folder and in the server folder. A download is
// kept only when it is a whole picture of the type its name asks for; anything else (an error page, a
// cut-off transfer, the wrong kind of picture) would otherwise pass for a picture the game screen
// cannot show, and the player would be sent back to the downloader for ever.

#include <stage/HttpClient.h>
#include <stage/Image.h>

#include <string>
#include <string_view>

/// True for a plain file name: not empty, no path separator, no "..", no leading dot, no control byte.
bool isSafePictureName(std::string_view name);

/// The server folder of a language's pictures: "/images/" for "ru", "/images_<language>/" for every
/// other language as it is ("us" too, although its word list comes from "/images_en/").
std::string pictureFolderPath(std::string_view language);

/// The picture's address: the content server's base address, the language's folder and the picture's
/// file name encoded as one path segment.
std::string pictureAddress(std::string_view contentUrl, std::string_view language, std::string_view fileName);

/// The type a picture's file name asks for: JPEG when it contains ".jpg", ".jpeg", ".JPG" or ".JPEG",
/// else PNG when it contains ".png" or ".PNG", else Unknown.
stage::ImageType pictureTypeForName(std::string_view fileName);

/// Saves the answer's picture at `path` (a PNG without its alpha channel) when the transfer succeeded
/// with status 200 and the body decodes as the type `path` asks for. False, with one log line and
/// nothing written, otherwise.
bool keepDownloadedPicture(const stage::HttpResponse& response, const std::string& path);
