// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A repeating timer with the console's arming rule: arming a timer that is already armed does
// not restart its countdown; disarming and arming again does. While armed it ticks every
// interval.

#include <functional>
#include <memory>

namespace kv {

class TickTimer {
  public:
    using Handler = std::function<void()>;

    virtual ~TickTimer() = default;
    // Starts the countdown only when the timer is not armed.
    virtual void arm() = 0;
    virtual void disarm() = 0;
    virtual bool isArmed() const = 0;
    virtual int intervalMs() const = 0;

    void setHandler(Handler handler) { handler_ = std::move(handler); }

  protected:
    void tick() {
        if (handler_) {
            handler_();
        }
    }

  private:
    Handler handler_;
};

class TimerFactory {
  public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<TickTimer> create(int intervalMs) = 0;
};

} // namespace kv
