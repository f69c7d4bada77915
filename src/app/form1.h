// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// form1, the main window: the programmer screen and key pad on the left, gauges on the right,
// the centre and lower areas that switch between views, the menus, the serial link's handlers
// and the keyboard. The panels are their own widgets; operations that span panels stay here.
//
// The handlers keep the names of the window's events (COM1_Click, Timer1_Timer, ...) so the
// behaviour reads against the window's description; tests drive them directly.

#include "ui/adapters/window_platform.h"
#include "app/program_screen_panel.h"
#include "console/key_commands.h"
#include "core/date_format.h"
#include "link/console_state.h"
#include "link/frame_receiver.h"
#include "live/data_panel.h"
#include "live/gauge_panel.h"
#include "pages/refs_panel.h"
#include "shell/main_window_access.h"
#include "shell/registrations.h"
#include "tables/matrix_grid_frame.h"
#include "ui/components/dial_gauge.h"
#include "ui/components/led_bar.h"
#include "ui/components/led_circle.h"
#include "ui/components/strip_chart.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/clickable_label.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace kv {

class Form1ReceiverHost;
class ResizeKeeper;

class form1 : public QMainWindow, public KeyCommandSink, public MainWindowAccess, private MenuView {
    Q_OBJECT

  public:
    // The client area at design size: 11700 x 7800 twips.
    static constexpr int kClientWidthTwips = 11700;
    static constexpr int kClientHeightTwips = 7800;

    form1(ConsoleState& state, const WindowPlatform& platform, QWidget* parent = nullptr);
    ~form1() override;

    // --- window life ---
    // Runs once, before the window is first shown (or when called earlier, e.g. after the
    // subsystems have set their hooks).
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    // The goodbye to an open port; runs when the window closes.
    void Form_Unload();

    // --- serial link ---
    void COM1_Click() { ConnectPort(1); }
    void COM2_Click() { ConnectPort(2); }
    void COM3_Click() { ConnectPort(3); }
    void COM4_Click() { ConnectPort(4); }
    void COM5_Click() { ConnectPort(5); }
    void COM6_Click() { ConnectPort(6); }
    void disconnect_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void ShowConnectedState();
    void ShowDisconnectedState();
    // The receive event of the serial port: one per received character.
    void MSComm1_OnComm(int eventCode, std::string_view input);

    // --- key commands ---
    void SendKeyCommand(std::string_view text) override;
    void PadKey_MouseDown(PadKey key);
    void PadKey_MouseUp(PadKey key);
    void REC_button_MouseDown() { PadKey_MouseDown(PadKey::Rec); }
    void REC_button_MouseUp() { PadKey_MouseUp(PadKey::Rec); }
    void menu_Fuel_Click() { commands_.SendFuelTables(); }
    void menu_Ignition_Click() { commands_.SendIgnition(); }
    void Fuel_correction_maps_Click() { commands_.SendFuel(); }
    void menu_Pump_Click() { commands_.SendAccelPump(); }
    void TempMaps_Click() { commands_.SendTempMaps(); }
    void menu_aux_Click() { commands_.SendAux(); }
    void Menu_Options_Click() { commands_.SendOptions(); }
    void Menu_Setup_Click() { commands_.SendSetup(); }
    void Menu_ECU_Click() { commands_.SendEcuSetup(); }
    void Menu_DATA_Click() { commands_.SendData(); }
    void Menu_Start_Click() { commands_.SendMainScreen(); }

    // --- keyboard ---
    void Form_KeyDown(int keyCode, int shift);
    void Form_KeyUp(int keyCode, int shift);
    void hotkeys_Click();
    void Help1_Click();
    bool KeyPreview() const { return keyPreview_; }

    // --- programmer screen and the window's own interactions ---
    void UpdateProgrammerScreen();
    void Programmer_Click();
    void DataLABEL_DblClick();
    void Strip1_Pressed();
    void Strip1_Released();
    void Strip1_CursorMoved();

    // Help / About: the quick-log toggle, then the About window.
    void About_Click();
    void exit_Click();

    // The About window and the farewell screen at exit (the splash window, set by the
    // program): Help / About and the window's unload run them.
    void SetSplashScreens(std::function<void()> about, std::function<void()> farewell);

    // --- the services the features use ---
    CommandRegistry& Menus() override { return menus_; }
    MainWindowSteps& Steps() override { return steps_; }
    CentreArea& Centre() override { return centre_; }
    WindowFlags& Flags() override { return flags_; }

    // --- what the other windows may do with the main window ---
    QWidget* MainWindowWidget() override { return this; }
    void KeepActiveBeside(QWidget& window) override;
    void HideMainWindow() override;
    void ShowMainWindow() override;
    void GiveKeysBack() override;
    bool PortOpen() const override;
    KeyCommands& Commands() override { return commands_; }
    DateTime ProgramStartedAt() const override { return ProgramStartTime; }
    void ShowFirstScreenLine(const std::string& text, const QColor& background) override;
    void ShowRxDataCaption(const std::string& text) override;
    bool ExitBegun() const override { return exitBegun_; }

    // --- plumbing for the subsystems and tests ---
    ConsoleState& State() { return state_; }
    // The menu item or menu `name` of the menu bar, once registered; else null.
    QAction* MenuAction(const std::string& name) const;
    TickTimer& Timer1() { return *timer1_; }
    TickTimer& Timer2() { return *timer2_; }
    TickTimer& Timer3() { return *timer3_; }
    ResizeKeeper& Resizer() { return *resizer_; }
    // The seven dial gauges Car2 .. Car8; another number throws std::out_of_range.
    DialGauge* Car(int number) const;
    // LCD(1), LCD(2) of the programmer screen.
    CaptionLabel* LCD(int index) const { return Frame2->LCD(index); }
    // Element `element` (0..17) of the grid row array RPM<row> (1..16), and COL0(element).
    QLabel* RPM(int row, int element) const;
    QLabel* COL0(int element) const;
    // The logo animation's position, 0..2.
    int LogoBlinkStep() const { return logoBlinkStep_; }
    // The time of day the window was loaded, read by the tuning-time report.
    DateTime ProgramStartTime;

    // --- controls, by their names ---
    QWidget* client = nullptr; // the client area the resize keeper scales
    ClickableLabel* Programmer = nullptr;
    ProgramScreenPanel* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    LedBar* AFRled = nullptr;
    QLineEdit* Key_Pressed = nullptr;
    GaugePanel* Frame1 = nullptr;
    MatrixGridFrame* TABLE_LOAD1 = nullptr;
    MatrixGridFrame* TABLE_LOAD2 = nullptr;
    StripChart* Strip1 = nullptr;
    QFrame* MSChart1 = nullptr; // container of the map graph
    DialGauge* Car5 = nullptr;
    DialGauge* Car7 = nullptr;
    DialGauge* Car3 = nullptr;
    LedCircle* led1 = nullptr;
    LedCircle* led2 = nullptr;
    QLabel* Label_Ref = nullptr;
    QLabel* REFs_OUTput = nullptr;
    QPlainTextEdit* HELP_Label1 = nullptr;
    QPlainTextEdit* HELP_Label2 = nullptr;
    RefsPanel* REFs_Frame = nullptr;
    ClickableLabel* DataLABEL = nullptr;
    QLabel* BuFFer_Out = nullptr;
    DataPanel* DataFRAME = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;

    // --- menus ---
    QMenu* file = nullptr;
    QAction* exitItem = nullptr; // "exit"
    QMenu* ports = nullptr;
    std::array<QAction*, 6> COM{};     // COM1 .. COM6
    QAction* disconnectItem = nullptr; // "disconnect"
    QMenu* Main_Functions = nullptr;
    QAction* menu_Fuel = nullptr;
    QAction* menu_Ignition = nullptr;
    QAction* Fuel_correction_maps = nullptr;
    QAction* menu_Pump = nullptr;
    QAction* TempMaps = nullptr;
    QAction* menu_aux = nullptr;
    QAction* Menu_Options = nullptr;
    QAction* Menu_Setup = nullptr;
    QAction* Menu_ECU = nullptr;
    QAction* Menu_DATA = nullptr;
    QAction* Menu_Start = nullptr;
    QMenu* Help = nullptr;
    QAction* hotkeys = nullptr;
    QAction* Help1 = nullptr;
    QAction* About = nullptr;

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    friend class Form1ReceiverHost;

    // Building (form1_layout.cpp, form1_menus.cpp).
    void BuildLayout();
    void BuildLeftArea();
    void BuildCentreArea();
    void BuildRightArea();
    void BuildLowerArea();
    void BuildLogos();
    void StackAreas();
    void BuildMenus();
    void BuildConnectMenu();
    void BuildFunctionsMenu();
    void AddItem(const char* menu, const char* name, const char* caption, int place,
                 void (form1::*handler)(), const char* shortcut = "");
    void AddOwnSteps();
    void ConnectSignals();

    // MenuView: the menu bar shows what is registered.
    void EntryAdded(const MenuEntry& entry) override;
    void EntryRemoved(const MenuEntry& entry) override;
    void EntryEnabled(const std::string& name, bool enabled) override;

    // Link (form1_link.cpp).
    void ConnectPort(int number);
    void ConnectFailed(int number);
    void CheckPortItem(int number); // 0: "&Disconnect"
    void StepLogoAnimation();
    void ShowEcuBusyWord();
    void SetGaugeBackgrounds(const QColor& colour);
    bool EcuBusyWordShown() const;
    // A character came from the ECU: the watchdog is disarmed and the silence starts again.
    void HeardFromEcu();

    // Keyboard (form1_keys.cpp).
    void GiveKeyPressedFocus();
    void ToggleAfrDisplay();
    bool IsBeside(const QWidget* window) const;

    ConsoleState& state_;
    WindowPlatform platform_;
    CommandRegistry menus_;
    MainWindowSteps steps_;
    CentreArea centre_;
    WindowFlags flags_;
    std::vector<QPointer<QWidget>> besideWindows_; // shown beside it, keeping it active
    std::function<void()> aboutScreen_;
    std::function<void()> farewellScreen_;
    KeyCommands commands_{*this};
    std::unique_ptr<Form1ReceiverHost> receiverHost_;
    std::unique_ptr<FrameReceiver> receiver_;
    std::unique_ptr<TickTimer> timer1_;
    std::unique_ptr<TickTimer> timer2_;
    std::unique_ptr<TickTimer> timer3_;
    ResizeKeeper* resizer_ = nullptr;
    bool loaded_ = false;
    bool exitBegun_ = false;
    bool keyPreview_ = false;
    int logoBlinkStep_ = 0;
    int silentMs_ = 0; // since the last character from the ECU, counted by the watchdog
    // Last: what the window registered with its own services goes before them.
    Registrations own_;
};

} // namespace kv
