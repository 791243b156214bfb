#pragma once
// The word list that the splash fetches from the content server at every start, and where it is kept.
//
// An answer replaces the kept list only when it is a real word list: status 200 and at least one
// whole record (six fields, the word in the language's letters) that reads into a playable row. It is written to a temporary file and renamed over the old one, so an error page, a
// cut-off transfer or a crash mid-write never costs the player a good list.

#include <stage/net/HttpClient.h>

#include <string>
#include <string_view>

/// The list's path on the content server: "/images/images_rus.txt" for "ru", else
/// "/images_L/images_L.txt" with L = "en" for "us" and the language itself otherwise.
std::string wordListAddressPath(std::string_view language);

/// Where the downloaded list of a language is kept: writable folder + language + "_wordsUTF8.txt".
std::string downloadedWordListPath(std::string_view language);

/// Keeps the answer's body as the language's downloaded list when it is a good word list. False (with
/// one log line, the old list untouched) for a failed transfer, a status other than 200, a body
/// without a playable row, or a failed write.
bool keepWordList(const stage::HttpResponse& response, std::string_view language);
