#pragma once
// Catches the platform log for as long as it lives, so a test can assert on exactly the lines that
// were written (and keep them off stderr). Restores the previous sink when it goes.

#include "stage/core/Log.h"

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
  public:
    /// Keeps the lines at `minimum` level or above; lower ones are dropped silently.
    explicit LogCapture(stage::LogLevel minimum = stage::LogLevel::Debug) {
        previous_ = stage::setLogSink(
            [this, minimum](stage::LogLevel level, std::string_view tag, std::string_view message) {
                if (level < minimum) return;
                lines_.emplace_back(message);
                tagged_.push_back(std::string(tag) + ": " + std::string(message));
            },
            true);
    }
    ~LogCapture() { stage::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The messages kept so far, without the "E/TAG: " prefix.
    const std::vector<std::string>& lines() const { return lines_; }
    /// The same lines as "TAG: message".
    const std::vector<std::string>& taggedLines() const { return tagged_; }
    void clear() {
        lines_.clear();
        tagged_.clear();
    }

  private:
    stage::LogSink previous_;
    std::vector<std::string> lines_;
    std::vector<std::string> tagged_;
};

} // namespace testing_support
