#pragma once
// The host activity class whose static methods carry the game's calls to the host.

struct HostActivity {
    static constexpr const char* kClassPath = "org/morvenix/lexiview_int/Lexiview";
};
