#pragma once
// Addresses as they may be shown: a content address may carry a user name and password
// ("http://user:secret@host/"), which no log line, message or error text may repeat.

#include <string>
#include <string_view>

namespace stage {

/// `text` with every occurrence of `address`'s user-info part ("user:secret@") taken out; the text
/// itself when the address has none. `withoutUserInfo(url, url)` is the address fit for a log line.
std::string withoutUserInfo(std::string text, std::string_view address);

} // namespace stage
