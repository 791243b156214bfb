#pragma once
// One HTTP/1.0 GET as a hostile client sends it: the path goes out exactly as written, with no
// normalising or escaping, so a server's answer to "/../x" or "/%00" can be seen.

#include <string>

namespace e2e {

struct PlainAnswer {
    int status = 0; ///< 0 when no status line came back
    std::string body;
};

/// GET `path` from 127.0.0.1:`port`; waits for the whole answer (the server closes the connection).
PlainAnswer plainGet(int port, const std::string& path);

} // namespace e2e
