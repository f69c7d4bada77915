// The Korvadyne Console: the main window against the real serial port, message boxes, sound,
// clock and timers.

#include "app/form1.h"
#include "link/console_state.h"
#include "live/live_display.h"
#include "live/quick_log_wiring.h"
#include "logging/log_buffer.h"
#include "pages/pages_install.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/help_viewer.h"
#include "ui/adapters/qt_dialogs.h"
#include "ui/adapters/qt_serial_port.h"
#include "ui/adapters/qt_tick_timer.h"
#include "ui/adapters/sound.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVADYNE"));

    kv::ConsoleState state;
    kv::LogBuffer logBuffer;
    kv::QtSerialPort port;
    kv::QtDialogs dialogs;
    kv::QtSound sound;
    kv::QtClock clock;
    kv::QtTimerFactory timers;
    kv::DesktopHelpViewer help;
    const kv::Form1Platform platform{port,
                                     dialogs,
                                     sound,
                                     clock,
                                     timers,
                                     help,
                                     QApplication::applicationDirPath().toStdString()};

    kv::form1 window(state, platform);
    kv::InstallLiveDisplay(window, state, logBuffer);
    kv::InstallQuickLog(window, state, logBuffer, clock, dialogs);
    const auto functionPages = kv::InstallFunctionPages(window, state);
    window.Form_Load();
    window.show();
    window.activateWindow();
    return app.exec();
}
