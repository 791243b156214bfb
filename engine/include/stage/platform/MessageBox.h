#pragma once
// A message box with a title and a text. The host shows it through a hook it installs; without a hook
// the message goes to the platform log. Every message is also kept in a record that tests read.
//
// Threading: main thread only.

#include <functional>
#include <string>
#include <vector>

namespace stage {

struct MessageBoxMessage {
    std::string title;
    std::string text;
    bool operator==(const MessageBoxMessage&) const = default;
};

class MessageBox {
  public:
    using Hook = std::function<void(const MessageBoxMessage& message)>;

    static void show(const std::string& title, const std::string& text);
    /// Replaces the host's hook (an empty one sends messages to the log). Returns the previous hook.
    static Hook setHook(Hook hook);
    /// Every message shown since the last `clearRecord`, oldest first.
    static const std::vector<MessageBoxMessage>& record();
    static void clearRecord();
};

} // namespace stage
