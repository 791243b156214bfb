#pragma once
// Every test process runs apart from the machine it runs on and from the test processes beside it.
//
// Before any test starts, the settings that the engine reads once (stage::Settings::shared()) are fixed
// through the environment: no settings file of the machine's, the content server at a closed port of
// this process (a developer's local server on the default address, or its absence, changes nothing),
// the data folder in a scratch folder of this process, no region, no store secret and the default
// timeouts. Tests that need a server or a folder of their own still set one up themselves.

#include <string>

namespace testing_support {

/// Sets the environment as above; call once, first thing in main().
void isolateFromTheMachine();

/// This process's data folder (ends in '/'), removed when the process ends; empty before the call.
const std::string& processDataFolder();

} // namespace testing_support
