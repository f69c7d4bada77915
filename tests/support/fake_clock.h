// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock for tests: it shows the time the test set.

#include "ui/adapters/clock.h"

namespace kv {

class FakeClock : public Clock {
  public:
    DateTime now() const override { return now_; }
    void set(const DateTime& when) { now_ = when; }

  private:
    DateTime now_;
};

} // namespace kv
