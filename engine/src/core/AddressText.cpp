#include "stage/core/AddressText.h"

namespace stage {

namespace {

/// "user:secret@" of "scheme://user:secret@host/path", or nothing.
std::string_view userInfoOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::size_t start = scheme + 3;
    const std::size_t authorityEnd = address.find_first_of("/?#", start);
    const std::string_view authority = address.substr(start, authorityEnd - start);
    const std::size_t at = authority.rfind('@');
    return at == std::string_view::npos ? std::string_view{} : authority.substr(0, at + 1);
}

} // namespace

std::string withoutUserInfo(std::string text, std::string_view address) {
    const std::string_view userInfo = userInfoOf(address);
    if (userInfo.empty()) return text;
    for (std::size_t found; (found = text.find(userInfo)) != std::string::npos;)
        text.erase(found, userInfo.size());
    return text;
}

} // namespace stage
