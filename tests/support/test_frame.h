// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data frame for tests: 78 characters of plausible values before its EOT, with setters for
// any field by its 1-based position.

#include "core/text.h"
#include "link/control_chars.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv::test {

class TestFrame {
  public:
    TestFrame() {
        //        1234
        body_ = "000i";
        body_ += "IGN  R 4  =12.50"; // 5..20 line 1: edit mark at 15, cell value 16..20
        body_ += "Rpm   VW ";        //        21..29 line 2
        body_ += "  12.50";          //        30..36 value
        body_ += '@';                //        37 sensor faults: 64, no fault
        body_ += "3C";               //        38..39 injector
        body_ += "28";               //        40..41 rpm 2500
        body_ += " 05";              //        42..44 load
        body_ += "15";               //        45..46 timing
        body_ += "20";               //        47..48 tps
        body_ += " 85";              //        49..51 water
        body_ += " 30";              //        52..54 air
        body_ += "14.7";             //        55..58 afr
        body_ += "C8";               //        59..60 battery
        body_ += "15152A2A";         //        61..68 aux outputs
        body_ += '3';                //        69 live ref 4
        body_ += '4';                //        70 live page 5
        body_ += ' ';                //        71 unused
        body_ += "@@@@@@";           //        72..77 status A..F
        body_ += ' ';                //        78 unused
        if (body_.size() != 78) {
            throw std::logic_error("test frame layout");
        }
    }

    // Overwrites characters from 1-based position `pos`.
    TestFrame& Set(std::size_t pos, std::string_view text) {
        // Copied in place rather than by replace(), which GCC 12 at -O3 warns about falsely.
        if (pos - 1 + text.size() > body_.size()) {
            body_.resize(pos - 1 + text.size());
        }
        std::copy(text.begin(), text.end(), body_.begin() + static_cast<std::ptrdiff_t>(pos - 1));
        return *this;
    }
    TestFrame& SetCode(std::size_t pos, int code) {
        body_[pos - 1] = static_cast<char>(code);
        return *this;
    }
    // The frame without its last characters, for frames that are too short.
    TestFrame& Truncate(std::size_t length) {
        body_.resize(length);
        return *this;
    }

    // What LastDataFrame holds: the body with its EOT.
    std::string Text() const { return body_ + kEot; }
    // What the ECU sends: SOH, the body, EOT.
    std::string Wire() const { return std::string(1, kSoh) + body_ + kEot; }
    // The same with an inner block after the first `at` characters of the body.
    std::string WireWithBlock(std::string_view block, std::size_t at = 10) const {
        std::string wire(1, kSoh);
        wire.append(body_, 0, at);
        wire += kStx;
        wire += block;
        wire += kEtx;
        wire.append(body_, at);
        wire += kEot;
        return wire;
    }

  private:
    std::string body_;
};

} // namespace kv::test
