#pragma once
// The platform log: one line per message on stderr, "E/TAG: message" (level letter, tag, text).
// Tests may install a sink to see the lines instead of (or as well as) stderr.

#include <functional>
#include <string>
#include <string_view>

namespace stage {

enum class LogLevel { Debug, Info, Warning, Error };

/// Formats and writes one line. printf-style format.
void logMessage(LogLevel level, const char* tag, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

#define STAGE_LOG_ERROR(tag, ...) ::stage::logMessage(::stage::LogLevel::Error, tag, __VA_ARGS__)
#define STAGE_LOG_WARN(tag, ...) ::stage::logMessage(::stage::LogLevel::Warning, tag, __VA_ARGS__)
#define STAGE_LOG_INFO(tag, ...) ::stage::logMessage(::stage::LogLevel::Info, tag, __VA_ARGS__)

using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;

/// Replaces the sink (an empty one restores stderr only). Returns the previous sink.
/// While a sink is set, lines still go to stderr unless `quiet` is true.
LogSink setLogSink(LogSink sink, bool quiet = false);

} // namespace stage
