#include "stage/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace stage {

namespace {
struct LogState {
    std::mutex mutex;
    LogSink sink;
    bool quiet = false;
};
// Never destroyed: other threads may still log while the process exits.
LogState& state() {
    static auto* s = new LogState;
    return *s;
}
char levelLetter(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return 'D';
    case LogLevel::Info:
        return 'I';
    case LogLevel::Warning:
        return 'W';
    case LogLevel::Error:
        return 'E';
    }
    return '?';
}
} // namespace

void logMessage(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(message.data(), message.size() + 1, format, args);
    va_end(args);

    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.sink || !s.quiet) std::fprintf(stderr, "%c/%s: %s\n", levelLetter(level), tag, message.c_str());
    if (s.sink) s.sink(level, tag, message);
}

LogSink setLogSink(LogSink sink, bool quiet) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    LogSink previous = std::move(s.sink);
    s.sink = std::move(sink);
    s.quiet = quiet && s.sink;
    return previous;
}

} // namespace stage
