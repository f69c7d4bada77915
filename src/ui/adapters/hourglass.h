// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hourglass pointer for the length of a command (a file read or written, a print job),
// whichever way the command ends.

#include <QGuiApplication>

namespace kv {

class Hourglass {
  public:
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace kv
