#pragma once
// The main window as the other windows see it, for tests: records hide and show, the key
// commands and the first screen line, and answers the map-dump wait as the test says.

#include "app/main_window_access.h"

#include <QColor>
#include <QWidget>
#include <string>

namespace kv::test {

class FakeMainWindow : public MainWindowAccess {
  public:
    QWidget* MainWindowWidget() override { return &widget; }
    void HideMainWindow() override { shown = false; }
    void ShowMainWindow() override { shown = true; }
    bool PortOpen() const override { return portOpen; }
    void SendKeyCommand(std::string_view text) override {
        if (portOpen) {
            sent += text;
        }
    }
    void ShowFirstScreenLine(const std::string& text, const QColor& background) override {
        screenLine = text;
        screenColour = background;
    }
    void ShowRxDataCaption(const std::string& text) override { rxCaption = text; }
    MapDumpWaitResult WaitForMapDump() override {
        ++waits;
        return waitResult;
    }
    bool WaitingForMapDump() const override { return waiting; }

    QWidget widget;
    bool shown = true;
    bool portOpen = false;
    std::string sent;
    std::string screenLine;
    QColor screenColour;
    std::string rxCaption;
    int waits = 0;
    MapDumpWaitResult waitResult = MapDumpWaitResult::Ready;
    bool waiting = false;
};

} // namespace kv::test
