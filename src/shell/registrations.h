// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one feature has registered with the main window: its menu items, key handlers and steps.
// Destroying it takes every one of them back, so the main window never calls into a feature that
// is gone. A feature keeps its Registrations as its last member, so they go before anything
// they call.

#include <functional>
#include <utility>
#include <vector>

namespace kv {

class Registrations {
  public:
    Registrations() = default;
    ~Registrations() { Clear(); }
    Registrations(const Registrations&) = delete;
    Registrations& operator=(const Registrations&) = delete;

    // Runs `undo` when these registrations go (last registered, first undone).
    void Keep(std::function<void()> undo) { undos_.push_back(std::move(undo)); }

    // Takes everything back now.
    void Clear() {
        while (!undos_.empty()) {
            const std::function<void()> undo = std::move(undos_.back());
            undos_.pop_back();
            undo();
        }
    }

  private:
    std::vector<std::function<void()>> undos_;
};

} // namespace kv
