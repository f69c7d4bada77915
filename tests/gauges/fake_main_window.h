#pragma once
// A main window for the gauges window on its own: it only records whether it is shown.

#include "app/main_window_access.h"

#include <string>
#include <string_view>

namespace kv::test {

class FakeMainWindow : public MainWindowAccess {
  public:
    QWidget* MainWindowWidget() override { return nullptr; }
    void HideMainWindow() override { shown = false; }
    void ShowMainWindow() override { shown = true; }
    bool PortOpen() const override { return true; }
    void SendKeyCommand(std::string_view) override {}
    void ShowFirstScreenLine(const std::string&, const QColor&) override {}
    void ShowRxDataCaption(const std::string&) override {}
    MapDumpWaitResult WaitForMapDump() override { return MapDumpWaitResult::LinkClosed; }

    bool shown = true;
};

} // namespace kv::test
