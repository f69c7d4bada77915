// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way every secondary window of the console (map text, gauges, logger, 3D chart, the
// AFR analysis, the splash and About window) opens and closes. A WindowSlot keeps the one
// window of its kind: opening brings an open one to the front, closing goes through the
// window's own close handler, and a window that holds work the user has not saved is not
// replaced or closed by the program unless the user agrees. A window opened in place of the
// main window hides it as it opens (OpenSecondaryWindow) and gives it back as it closes
// (CloseSecondaryWindow); a window opened beside it leaves it shown.

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace kv {

// What a secondary window needs of the main window; the main window implements it.
class MainWindowSwitch {
  public:
    virtual ~MainWindowSwitch() = default;
    virtual void HideMainWindow() = 0;
    virtual void ShowMainWindow() = 0;
};

// Call from the window's load: shows `window`, hides the main window, places `window`.
void OpenSecondaryWindow(QWidget& window, MainWindowSwitch& main);
// Call from the window's close event: the main window comes back.
void CloseSecondaryWindow(MainWindowSwitch& main);

// A window that can hold work the user has not saved (notes typed into a map text, an edited
// target table).
class HoldsUnsavedWork {
  public:
    virtual ~HoldsUnsavedWork() = default;
    virtual bool HasUnsavedWork() const = 0;
    // The question asked before the program closes or replaces the window (Latin-1); "yes"
    // lets the work go.
    virtual std::string DiscardQuestion() const = 0;
};

// Asks the user a yes/no question; true for yes.
using AskUser = std::function<bool(const std::string& question)>;

// Whether a closed window is gone (each opening starts afresh) or only hidden (kept for the
// whole run, as the AFR analysis keeps collecting while its window is closed).
enum class WindowLife { FreshEachOpening, KeptForTheRun };

template <class W> class WindowSlot {
  public:
    explicit WindowSlot(WindowLife life = WindowLife::FreshEachOpening, AskUser ask = {})
        : life_(life), ask_(std::move(ask)) {}
    // What is still open goes with its owner, at the end of the program.
    ~WindowSlot() { delete window_.data(); }
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;

    W* get() const { return window_.data(); }
    explicit operator bool() const { return !window_.isNull(); }
    // True while the window exists and is shown.
    bool IsOpen() const { return !window_.isNull() && !window_->isHidden(); }

    // Brings the open window to the front; false when none is open.
    bool BringToFront() {
        if (!IsOpen()) {
            return false;
        }
        window_->raise();
        window_->activateWindow();
        return true;
    }

    // The open window, or a new one made by `make` and then loaded (shown) by `load`: the slot
    // holds it while it loads. A window kept for the run is made once and handed back whether
    // shown or hidden, without `load`.
    template <class Make, class Load> W& Open(Make&& make, Load&& load) {
        // A closed fresh window is only hidden until its deletion comes round.
        const bool closedForGood =
            !window_.isNull() && life_ == WindowLife::FreshEachOpening && window_->isHidden();
        if (window_.isNull() || closedForGood) {
            Take(make());
            load(*window_);
        }
        return *window_;
    }
    template <class Make> W& Open(Make&& make) {
        return Open(std::forward<Make>(make), [](W&) {});
    }

    // A new window made by `make` and loaded by `load` in place of the open one, which is
    // closed first through its close handler. Null when the open window stays: the user kept
    // its unsaved work, or its close handler refused (it is brought to the front).
    template <class Make, class Load> W* Replace(Make&& make, Load&& load) {
        if (!Close()) {
            BringToFront();
            return nullptr;
        }
        Take(make());
        load(*window_);
        return window_.data();
    }

    // Closes the window through its close handler, asking first where it holds unsaved work;
    // true when no window is open any more.
    bool Close() {
        if (!IsOpen()) {
            return true;
        }
        if (!MayDiscard()) {
            return false;
        }
        QPointer<W> closing = window_;
        const bool closed = closing->close();
        return closed && (closing.isNull() || closing->isHidden());
    }

  private:
    void Take(W* fresh) {
        window_ = fresh;
        window_->setAttribute(Qt::WA_DeleteOnClose, life_ == WindowLife::FreshEachOpening);
    }

    bool MayDiscard() const {
        if constexpr (std::is_base_of_v<HoldsUnsavedWork, W>) {
            const HoldsUnsavedWork& work = *window_;
            if (work.HasUnsavedWork()) {
                return ask_ && ask_(work.DiscardQuestion());
            }
        }
        return true;
    }

    WindowLife life_;
    AskUser ask_;
    QPointer<W> window_;
};

} // namespace kv
