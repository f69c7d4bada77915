#pragma once
// Message boxes for tests: each box is recorded instead of shown. A test can run code "while the
// box is open" to see what the window does meanwhile.

#include "ui/adapters/dialogs.h"

#include <functional>
#include <string>
#include <vector>

namespace kv {

class FakeDialogs : public Dialogs {
  public:
    struct Message {
        std::string text;
        MessageIcon icon = MessageIcon::None;
    };

    void showMessage(const std::string& text, MessageIcon icon) override {
        messages_.push_back({text, icon});
        if (whileOpen_) {
            whileOpen_();
        }
    }

    const std::vector<Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }
    void setWhileOpen(std::function<void()> action) { whileOpen_ = std::move(action); }

  private:
    std::vector<Message> messages_;
    std::function<void()> whileOpen_;
};

} // namespace kv
