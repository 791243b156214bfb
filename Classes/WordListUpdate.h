#pragma once
// The word list that the splash fetches from the content server at every start, and where it is kept.
//
// An answer replaces the kept list only when the next start can play it: status 200, and a body that
// the words reader reads to its end, every line a playable row (a word of 1 to 8 letters in the
// language's letters, laid from its own pool, four safe picture names), with a row for the saved level.
// It is written to a temporary file and renamed over the old one, so an error page, a cut-off transfer
// or a crash mid-write never costs the player a good list.

#include <stage/net/HttpClient.h>

#include <string>
#include <string_view>

/// The list's path on the content server: "/images/images_rus.txt" for "ru", else
/// "/images_L/images_L.txt" with L = "en" for "us" and the language itself otherwise.
std::string wordListAddressPath(std::string_view language);

/// Where the downloaded list of a language is kept: writable folder + language + "_wordsUTF8.txt".
std::string downloadedWordListPath(std::string_view language);

/// Keeps the answer's body as the language's downloaded list when the next start can play it from
/// `savedLevel` on. False (with one log line, the old list untouched) for a failed transfer, a status
/// other than 200, a body that is no whole playable list, or a failed write.
bool keepWordList(const stage::HttpResponse& response, std::string_view language, int savedLevel);
