// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Switches the C library to a comma-decimal locale for one test and back afterwards, as a
// desktop session in most of Europe does to the console: there printf("%.1f", 14.3) writes
// "14,3" and strtod("14.3") reads 14.
//
//   const CommaDecimalLocale german;
//   if (!german.active()) GTEST_SKIP() << german.why();

#include <clocale>
#include <string>

namespace kv::test {

class CommaDecimalLocale {
  public:
    static constexpr const char* kName = "de_DE.UTF-8";

    CommaDecimalLocale() {
        const char* before = std::setlocale(LC_ALL, nullptr);
        before_ = before != nullptr ? before : "C";
        active_ = std::setlocale(LC_ALL, kName) != nullptr &&
                  std::localeconv()->decimal_point == std::string(",");
        if (!active_) {
            std::setlocale(LC_ALL, before_.c_str());
        }
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }
    std::string why() const {
        return std::string("the locale ") + kName + " is not installed (scripts/setup makes it)";
    }

  private:
    std::string before_;
    bool active_ = false;
};

} // namespace kv::test
