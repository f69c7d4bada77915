// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time of day as the console reads it; tests set it.

#include "core/date_format.h"

namespace kv {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class QtClock : public Clock {
  public:
    DateTime now() const override;
};

} // namespace kv
