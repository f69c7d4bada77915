#pragma once
// The main window as the other windows see it, for tests: records hide and show, the key
// commands and the first screen line, and answers the map-dump wait as the test says.

#include "app/main_window_access.h"
#include "console/key_commands.h"

#include <QColor>
#include <QWidget>
#include <string>

namespace kv::test {

class FakeMainWindow : public MainWindowAccess, public KeyCommandSink {
  public:
    MainWindowHooks& Hooks() override { return hooks; }
    QWidget* MainWindowWidget() override { return &widget; }
    void GiveKeysBack() override { ++keysGivenBack; }
    KeyCommands& Commands() override { return commands; }
    DateTime ProgramStartedAt() const override { return startedAt; }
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
    bool ExitBegun() const override { return exitBegun; }

    MainWindowHooks hooks;
    KeyCommands commands{*this};
    DateTime startedAt{};
    int keysGivenBack = 0;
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
    bool exitBegun = false;
};

} // namespace kv::test
