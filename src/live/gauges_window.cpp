#include "live/gauges_window.h"

#include "live/form3.h"

#include <QPointer>
#include <memory>

namespace kv {

namespace {

class GaugesWindowOpener {
  public:
    GaugesWindowOpener(MainWindowAccess& mainWindow, ConsoleState& state, const LogBuffer& log,
                       TimerFactory& timers)
        : mainWindow_(mainWindow), state_(state), log_(log), timers_(timers) {}
    GaugesWindowOpener(const GaugesWindowOpener&) = delete;
    GaugesWindowOpener& operator=(const GaugesWindowOpener&) = delete;
    ~GaugesWindowOpener() { delete window_; }

    void Show() {
        if (window_) {
            window_->raise();
            window_->activateWindow();
            return;
        }
        window_ = new Form3(mainWindow_, state_, log_, timers_);
        // Closing unloads the window: every opening starts afresh.
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->Form_Load();
    }

  private:
    MainWindowAccess& mainWindow_;
    ConsoleState& state_;
    const LogBuffer& log_;
    TimerFactory& timers_;
    QPointer<Form3> window_;
};

} // namespace

void InstallGaugesWindow(Form1Hooks& hooks, MainWindowAccess& mainWindow, ConsoleState& state,
                         const LogBuffer& log, TimerFactory& timers) {
    auto opener = std::make_shared<GaugesWindowOpener>(mainWindow, state, log, timers);
    hooks.ShowGauges = [opener] { opener->Show(); };
}

} // namespace kv
