#pragma once
// Message boxes of the console. Every box carries the application title "KORVADYNE" and an OK
// button; a box is modal and returns when it is closed.

#include <string>

namespace kv {

inline constexpr const char* kMessageTitle = "KORVADYNE";

enum class MessageIcon { None, Error, Information };

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // `text` is Latin-1; lines are separated by CR LF.
    virtual void showMessage(const std::string& text, MessageIcon icon) = 0;
};

} // namespace kv
