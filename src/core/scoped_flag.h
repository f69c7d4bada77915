// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bool that holds `value` for as long as a ScopedFlag lives and the opposite afterwards, also
// when the scope is left by an exception: "a load is running", "the box is open", "the key
// preview is off".

namespace kv {

class ScopedFlag {
  public:
    explicit ScopedFlag(bool& flag, bool value = true) : flag_(flag), value_(value) {
        flag_ = value_;
    }
    ~ScopedFlag() { flag_ = !value_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

  private:
    bool& flag_;
    bool value_;
};

} // namespace kv
