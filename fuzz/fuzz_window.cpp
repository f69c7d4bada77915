// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes through the main window's receive handler, on the fakes and Qt's
// offscreen platform, with every subsystem the program installs: the screen mirror, decoding,
// the REFs points, the page layouts, the grids and the live display all meet what the line
// brings. A crash or a sanitizer report is a finding; the receiver's failure path (a beep and
// the "ON Comm Error" box) is allowed.

#include "window_feed.h"

#include <QApplication>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the fuzzer ends with exit(), and tearing the application down under
    // the window that lives for the whole run would be a fault of this harness, not a finding.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One window for the whole run, as the program has one; every input connects afresh.
    static auto* feed = new kv::fuzz::WindowFeed;
    feed->Feed(data, size);
    return 0;
}
