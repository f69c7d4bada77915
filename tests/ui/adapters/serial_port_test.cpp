// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_serial_port.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(SerialPortDelivery, OneEventPerByteInOrder) {
    FakeSerialPort port;
    std::vector<char> received;
    port.setReceiveHandler([&](char c) { received.push_back(c); });
    ASSERT_TRUE(port.open(1));
    port.feedReceived(std::string("\x01"
                                  "ab\x04",
                                  4));
    EXPECT_EQ(received, (std::vector<char>{'\x01', 'a', 'b', '\x04'}));
}

TEST(SerialPortDelivery, BytesArrivingInsideAHandlerKeepTheirPlace) {
    // A handler that shows a message box runs a nested event loop, in which the next bytes
    // arrive; they must still reach the receiver after the ones already waiting.
    FakeSerialPort port;
    std::string received;
    port.setReceiveHandler([&](char c) {
        received += c;
        if (c == '1') {
            port.feedReceived("45");
        }
    });
    ASSERT_TRUE(port.open(1));
    port.feedReceived("0123");
    EXPECT_EQ(received, "012345");
}

TEST(SerialPortDelivery, ClosingInsideAHandlerDropsTheRest) {
    FakeSerialPort port;
    std::string received;
    port.setReceiveHandler([&](char c) {
        received += c;
        if (c == 'q') {
            port.close();
        }
    });
    ASSERT_TRUE(port.open(1));
    port.feedReceived("abqcd");
    EXPECT_EQ(received, "abq");
    ASSERT_TRUE(port.open(1));
    port.feedReceived("e");
    EXPECT_EQ(received, "abqe");
}

} // namespace
} // namespace kv
