// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialogs for tests: each box and dialog is recorded instead of shown. A test can run code "while
// the box is open" to see what the window does meanwhile, and queues the answers the file
// dialogs and input boxes give (an empty queue answers "cancelled").

#include "ui/adapters/dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kv {

class FakeDialogs : public Dialogs {
  public:
    struct Message {
        std::string text;
        MessageIcon icon = MessageIcon::None;
        std::string detail;
    };

    void showMessage(const std::string& text, MessageIcon icon) override {
        showMessageWithDetail(text, icon, "");
    }
    void showMessageWithDetail(const std::string& text, MessageIcon icon,
                               const std::string& detail) override {
        messages_.push_back({text, icon, detail});
        if (whileOpen_) {
            whileOpen_();
        }
    }

    std::optional<FileDialogAnswer> openFile(const FileDialogRequest& request) override {
        openRequests_.push_back(request);
        return Next(fileAnswers_);
    }
    std::optional<FileDialogAnswer> saveFile(const FileDialogRequest& request) override {
        saveRequests_.push_back(request);
        return Next(fileAnswers_);
    }
    // Records the question; the answer is the next one queued by answerQuestion, else No.
    bool askYesNo(const std::string& question) override {
        questions_.push_back(question);
        if (questionAnswers_.empty()) {
            return false;
        }
        const bool yes = questionAnswers_.front();
        questionAnswers_.pop_front();
        return yes;
    }
    void answerQuestion(bool yes) { questionAnswers_.push_back(yes); }
    const std::vector<std::string>& questions() const { return questions_; }

    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        inputPrompts_.push_back({prompt, title, defaultText});
        return Next(inputAnswers_);
    }

    // The next file dialog (open or save) answers `path` with `filter` chosen.
    void answerFile(std::string path, std::string filter = "") {
        fileAnswers_.push_back(FileDialogAnswer{std::move(path), std::move(filter)});
    }
    void cancelNextFile() { fileAnswers_.push_back(std::nullopt); }
    // The next input box answers `text`.
    void answerInput(std::string text) { inputAnswers_.push_back(std::move(text)); }
    void cancelNextInput() { inputAnswers_.push_back(std::nullopt); }

    struct InputPrompt {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<FileDialogRequest>& openRequests() const { return openRequests_; }
    const std::vector<FileDialogRequest>& saveRequests() const { return saveRequests_; }
    const std::vector<InputPrompt>& inputPrompts() const { return inputPrompts_; }
    void clear() { messages_.clear(); }
    // Forgets every box and dialog shown, so a long run (a fuzz target's millions of inputs)
    // does not keep them all; the queued answers stay.
    void clearRecords() {
        messages_.clear();
        openRequests_.clear();
        saveRequests_.clear();
        inputPrompts_.clear();
    }
    void setWhileOpen(std::function<void()> action) { whileOpen_ = std::move(action); }

  private:
    template <typename T> static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    std::vector<Message> messages_;
    std::vector<std::string> questions_;
    std::deque<bool> questionAnswers_;
    std::function<void()> whileOpen_;
    std::deque<std::optional<FileDialogAnswer>> fileAnswers_;
    std::deque<std::optional<std::string>> inputAnswers_;
    std::vector<FileDialogRequest> openRequests_;
    std::vector<FileDialogRequest> saveRequests_;
    std::vector<InputPrompt> inputPrompts_;
};

} // namespace kv
