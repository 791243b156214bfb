#pragma once
// The rules for fetching one of a level's pictures from the content server and keeping it.
//
// Picture names come from the downloaded word list, so they are outside input: a name is used only
// when it stays a plain file name both in the data folder and in the server folder. A download is
// kept only when it is a whole picture of the type its name asks for; anything else (an error page, a
// cut-off transfer, the wrong kind of picture) would otherwise pass for a picture the game screen
// cannot show, and the player would be sent back to the downloader for ever.

#include <stage/io/Image.h>
#include <stage/net/HttpClient.h>

#include <string>
#include <string_view>

/// The server folder of a language's pictures: "/images/" for "ru", "/images_<language>/" for every
/// other language as it is ("us" too, although its word list comes from "/images_en/").
std::string pictureFolderPath(std::string_view language);

/// The picture's address: the content server's base address, the language's folder and the picture's
/// file name encoded as one path segment.
std::string pictureAddress(std::string_view contentUrl, std::string_view language, std::string_view fileName);

/// The type a picture's file name asks for: JPEG when it contains ".jpg", ".jpeg", ".JPG" or ".JPEG",
/// else PNG when it contains ".png" or ".PNG", else Unknown.
stage::ImageType pictureTypeForName(std::string_view fileName);

/// The HTTP client's step that keeps the picture for `path` on its worker thread: the body decoded as
/// the type the name asks for and written whole or not at all, a PNG without its alpha channel. None
/// for a name of no known picture type.
stage::HttpBodyStep pictureKeeperFor(const std::string& path);

/// Whether the answer's picture is kept at `path`: the transfer succeeded with status 200, `path` asks
/// for a known type and the client's step kept the body as that picture (`pictureKeeperFor`). False,
/// with one log line (the decoder's, when the body was no such picture) and nothing written, otherwise.
bool downloadedPictureKept(const stage::HttpResponse& response, const std::string& path);
