// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logger window on fakes: the map windows' stand-in main window (hidden or shown), recorded
// message boxes and file answers, counted beeps, a clock the test sets, timers on a virtual
// clock and a printer that records its lines. The logger state outlives each opening.

#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_main_window.h"
#include "fake_printer.h"
#include "fake_sound.h"
#include "fake_timers.h"
#include "flush_events.h"
#include "formats/log_scan.h"
#include "logging/form4.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/sound.h"
#include "ui/components/byte_text_box.h"
#include "ui/components/strip_chart.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv::test {

// The record numbers of a log text, in order.
inline std::vector<int> RecordNumbers(const std::string& text) {
    std::vector<int> numbers;
    for (auto r = NextLogRecord(text, 0); r.position != 0; r = NextLogRecord(text, r.position)) {
        numbers.push_back(std::stoi(r.line.substr(2)));
    }
    return numbers;
}

// A log of `count` records with RPM 1000 + 100 x n, status "IDLE" on even records and the
// error "TPS" on record 3.
inline std::string KnownLog(int count) {
    std::string log = "\r\n\tKorvadyne DATA Logger\t09:30:15 am   Friday, May 17, 2024\r\n\r\n"
                      " LOG\tRPM\tLOAD\r\n";
    for (int n = 1; n <= count; ++n) {
        log += "# " + std::to_string(n) + "\t" + std::to_string(1000 + 100 * n) +
               "\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
               "c\t 32\xB0"
               "c\t13.75v\t14.7\t.\t.\t" +
               (n % 2 == 0 ? "IDLE" : ".") + "\t" + (n == 3 ? "TPS" : ".") + "\t'\r\n";
    }
    return log;
}

class Form4Test : public ::testing::Test {
  protected:
    void SetUp() override { clock.set(DateTime{2024, 5, 17, 9, 30, 15}); }
    ~Form4Test() override { delete form.data(); }

    void Open() { OpenWith(dialogs, "/tmp"); }
    // Opened with other dialogs (the fake ones behind a decorator) and program folder.
    void OpenWith(Dialogs& windowDialogs, const std::string& programFolder) {
        form = new Form4(Form4Context{state, log, logger, main, windowDialogs, sound, clock, timers,
                                      printer, programFolder});
        form->setAttribute(Qt::WA_DeleteOnClose); // as its window slot opens it
        form->Form_Load();
    }
    void Close() {
        form->close();
        FlushEvents(); // the window deletes itself
    }
    void Connect() { state.LinkConnected = true; }
    void Ticks(int n) { timers.advance(175 * n); }
    // A recording of `ticks` records on a connected link, stopped with LOG OFF.
    void RecordAndStop(int ticks) {
        Connect();
        form->ONoff_Click();
        Ticks(ticks);
        form->ONoff_Click();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form->LogText, static_cast<Qt::Key>(key), modifiers);
    }
    const std::string& Text() const { return form->LogText->Text(); }
    std::string Slot(int slot) const { return form->Strip1->caption(slot).toStdString(); }
    std::string SlotLatin1(int slot) const {
        const QByteArray bytes = form->Strip1->caption(slot).toLatin1();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    ConsoleState state;
    LogBuffer log;
    LoggerState logger;
    FakeMainWindow main;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeClock clock;
    FakeTimerFactory timers;
    FakePrinter printer;
    QPointer<Form4> form;
};

} // namespace kv::test
