// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on fakes with the function pages and REFs points installed and the link
// connected: tests feed the ECU's frames, with or without an inner block, through the window's
// receive handler and read the controls.

#include "form1_fixture.h"
#include "pages/pages_install.h"

#include <QLabel>
#include <string>

namespace kv::test {

class PagesWindowTest : public Form1Test {
  protected:
    void SetUp() override {
        clock.set(DateTime{2024, 5, 17, 9, 30, 15});
        window = std::make_unique<form1>(state, platform);
        pages = InstallFunctionPages(*window, PageWidgetsOf(*window), state);
        window->Form_Load();
        window->show();
        Connect(1);
    }

    // A frame of page `letter` whose function name is "ABCDE", in view mode.
    static TestFrame PageFrame(char letter) {
        TestFrame frame;
        frame.Set(4, std::string(1, letter)).Set(5, "ABCDE").Set(26, " VW");
        return frame;
    }
    // The point numbers of a frame are sent as characters from code 47 (point 0) up.
    static TestFrame& WithLiveRef(TestFrame& frame, int point) {
        return frame.SetCode(69, 47 + point);
    }
    static TestFrame& WithScreenRef(TestFrame& frame, int point) {
        return frame.SetCode(2, 47 + point);
    }
    static TestFrame& Programming(TestFrame& frame) { return frame.Set(26, " PG"); }

    // A frame carrying the REFs block: the window lays the page out again.
    void FeedWithBlock(const TestFrame& frame, const std::string& block) {
        Feed(frame.WireWithBlock(block));
    }
    void FeedFrame(const TestFrame& frame) { Feed(frame.Wire()); }

    QLabel* REFS(int i) const { return window->REFs_Frame->REFS(i); }
    QLabel* current(int i) const { return window->REFs_Frame->current(i); }
    QLabel* points(int i) const { return window->REFs_Frame->points(i); }
    std::string RefsCaption(int i) const { return Caption(REFS(i)); }
    std::string PointCaption(int i) const { return Caption(points(i)); }

    std::unique_ptr<FunctionPages> pages;
};

} // namespace kv::test
