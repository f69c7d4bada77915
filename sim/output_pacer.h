// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paces what goes out like a serial line of a given speed: characters may be sent as time
// allows, never faster on average. A pause in sending does not save up a burst.

#include <cstddef>

namespace kv::sim {

class OutputPacer {
  public:
    // `charactersPerSecond` 0 means unpaced: everything may go out at once.
    explicit OutputPacer(double charactersPerSecond);

    void Elapse(double seconds);
    // How many characters may go out now; `wanted` when unpaced.
    std::size_t Allowance(std::size_t wanted) const;
    void Spend(std::size_t sent);

  private:
    double rate_;
    double credit_ = 0;
};

} // namespace kv::sim
