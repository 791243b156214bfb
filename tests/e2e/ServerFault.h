#pragma once
// One way a content server misbehaves, for the tests that run each fault as a test of its own, so that
// the faults run side by side. The answer is made when the test runs, not when the tests are listed.

#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace e2e {

struct ServerFault {
    const char* name;
    std::function<testing_support::TestHttpServer::Route()> answer;
    bool refuseConnections = false;
};

/// The fault's name as a test's name: letters and digits, every other character an underscore.
inline std::string serverFaultName(const testing::TestParamInfo<ServerFault>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

/// `route` on `server`, or no server at all for a refused connection.
inline void serveFault(testing_support::TestHttpServer& server, const std::string& path,
                       const ServerFault& fault) {
    server.setRoute(path, fault.answer());
    if (fault.refuseConnections) server.stop();
}

} // namespace e2e
