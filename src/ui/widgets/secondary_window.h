#pragma once
// The one way a secondary window (map text, 3D chart, gauges, logger) opens and closes: opening
// shows it in front, hides the main window and places the window; closing gives the main window
// back. SingleWindow keeps the one open window of a kind, so a second request brings it to the
// front instead of opening another, and whatever is still open goes with its owner.

#include <QPointer>
#include <QWidget>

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

// The one open window of kind W, or none. A window handed to Adopt is deleted when it closes
// (every opening starts afresh) or, if still open, with this object.
template <class W> class SingleWindow {
  public:
    SingleWindow() = default;
    ~SingleWindow() { delete window_.data(); }
    SingleWindow(const SingleWindow&) = delete;
    SingleWindow& operator=(const SingleWindow&) = delete;

    W* get() const { return window_.data(); }
    explicit operator bool() const { return !window_.isNull(); }

    // Brings the open window to the front; false when none is open.
    bool BringToFront() {
        if (window_.isNull()) {
            return false;
        }
        window_->raise();
        window_->activateWindow();
        return true;
    }

    // Takes `fresh` as the open window, closing any other one first.
    W& Adopt(W* fresh) {
        if (!window_.isNull() && window_.data() != fresh) {
            delete window_.data();
        }
        window_ = fresh;
        window_->setAttribute(Qt::WA_DeleteOnClose);
        return *window_;
    }

  private:
    QPointer<W> window_;
};

} // namespace kv
