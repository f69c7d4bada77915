// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the other windows see it, for tests: the services as the real window has
// them (menus, steps, centre area, flags), and records of hide and show, the key commands and the
// first screen line.

#include "console/key_commands.h"
#include "shell/main_window_access.h"

#include <QColor>
#include <QWidget>
#include <string>

namespace kv::test {

class FakeMainWindow : public MainWindowAccess, public KeyCommandSink {
  public:
    CommandRegistry& Menus() override { return menus; }
    MainWindowSteps& Steps() override { return steps; }
    CentreArea& Centre() override { return centre; }
    WindowFlags& Flags() override { return flags; }
    QWidget* MainWindowWidget() override { return &widget; }
    void GiveKeysBack() override { ++keysGivenBack; }
    void KeepActiveBeside(QWidget& window) override { besideWindow = &window; }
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
    bool ExitBegun() const override { return exitBegun; }

    CommandRegistry menus;
    MainWindowSteps steps;
    CentreArea centre;
    WindowFlags flags;
    KeyCommands commands{*this};
    DateTime startedAt{};
    int keysGivenBack = 0;
    QWidget* besideWindow = nullptr;
    QWidget widget;
    bool shown = true;
    bool portOpen = false;
    std::string sent;
    std::string screenLine;
    QColor screenColour;
    std::string rxCaption;
    bool exitBegun = false;
};

} // namespace kv::test
