// The main window's menu bar and the wiring of its controls' events.

#include "app/form1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kv {

namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    return item;
}

void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// A bar entry with no items that acts itself.
QAction* AddBarCommand(QMenuBar* bar, const char* name, const QString& caption) {
    QAction* item = bar->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

void form1::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    file = AddMenu(bar, "file", QStringLiteral("File"));
    LoadMap = AddItem(file, "LoadMap", QStringLiteral("Save Map"));
    TuningTime = AddItem(file, "TuningTime", QStringLiteral("Tuning Time"));
    exitItem = AddItem(file, "exit", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_F4));

    BuildConnectMenu();
    BuildFunctionsMenu();

    Chart3d = AddBarCommand(bar, "Chart3d", QStringLiteral(" &3D Chart"));
    Gauges = AddBarCommand(bar, "Gauges", QStringLiteral("&DATA Gauges"));
    logger = AddBarCommand(bar, "logger", QStringLiteral("Data &LOGGER"));

    ECUlogger = AddMenu(bar, "ECUlogger", QStringLiteral("&ECU Logger"));
    LoadLOG = AddItem(ECUlogger, "LoadLOG", QStringLiteral("Load ECU Log"));
    AddSeparator(ECUlogger, "test1");
    ViewLog = AddItem(ECUlogger, "ViewLog", QStringLiteral("View ECU Log"));
    LoadLOG->setEnabled(false);
    ViewLog->setEnabled(false);

    Help = AddMenu(bar, "Help", QStringLiteral("&Help"));
    hotkeys = AddItem(Help, "hotkeys", QStringLiteral("&Quick keys"));
    Help1 = AddItem(Help, "Help1", QStringLiteral("Help"));
    About = AddItem(Help, "About", QStringLiteral("About"));
}

void form1::BuildConnectMenu() {
    ports = AddMenu(menuBar(), "ports", QStringLiteral("Co&nnect System"));
    for (int n = 1; n <= 6; ++n) {
        const QByteArray name = "COM" + QByteArray::number(n);
        QAction* item = AddItem(ports, name.constData(), QStringLiteral("COM port# &%1").arg(n),
                                QKeySequence(Qt::Key_F1 + (n - 1)));
        item->setCheckable(true);
        COM[static_cast<std::size_t>(n - 1)] = item;
    }
    AddSeparator(ports, "Space");
    disconnectItem =
        AddItem(ports, "disconnect", QStringLiteral("&Disconnect"), QKeySequence(Qt::Key_F7));
    disconnectItem->setCheckable(true);
    disconnectItem->setChecked(true);
}

void form1::BuildFunctionsMenu() {
    Main_Functions = AddMenu(menuBar(), "Main_Functions", QStringLiteral("F&unctions"));
    menu_Fuel = AddItem(Main_Functions, "menu_Fuel", QStringLiteral("Load Maps"));
    MatrixTable = AddItem(Main_Functions, "MatrixTable", QStringLiteral("Matrix Tables"));
    Graph3D = AddItem(Main_Functions, "Graph3D", QStringLiteral("Graph 3D"));
    AddSeparator(Main_Functions, "test5");
    menu_Ignition = AddItem(Main_Functions, "menu_Ignition", QStringLiteral("Ignition Maps"));
    Fuel_correction_maps =
        AddItem(Main_Functions, "Fuel_correction_maps", QStringLiteral("Fuel Maps"));
    menu_Pump = AddItem(Main_Functions, "menu_Pump", QStringLiteral("Accel Pump"));
    TempMaps = AddItem(Main_Functions, "TempMaps", QStringLiteral("Temp Maps"));
    menu_aux = AddItem(Main_Functions, "menu_aux", QStringLiteral("Aux Outputs"));
    AddSeparator(Main_Functions, "test2");
    Menu_Options = AddItem(Main_Functions, "Menu_Options", QStringLiteral("Options"));
    Menu_Setup = AddItem(Main_Functions, "Menu_Setup", QStringLiteral("Setup"));
    Menu_ECU = AddItem(Main_Functions, "Menu_ECU", QStringLiteral("ECU Setup"));
    AddSeparator(Main_Functions, "test3");
    Menu_DATA = AddItem(Main_Functions, "Menu_DATA", QStringLiteral("DATA Screens"));
    Menu_Start = AddItem(Main_Functions, "Menu_Start", QStringLiteral("Start Screen"));
    AfrAnalysis = AddItem(Main_Functions, "AfrAnalysis", QStringLiteral("AFR Cell &Analysis"));
}

void form1::ConnectSignals() {
    auto on = [this](QAction* item, void (form1::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    auto hook = [this](QAction* item, MainWindowHooks::Step MainWindowHooks::*step) {
        connect(item, &QAction::triggered, this, [this, step] { Run(hooks_.*step); });
    };

    hook(LoadMap, &MainWindowHooks::SaveMap);
    hook(TuningTime, &MainWindowHooks::TuningTime);
    on(exitItem, &form1::exit_Click);
    on(COM[0], &form1::COM1_Click);
    on(COM[1], &form1::COM2_Click);
    on(COM[2], &form1::COM3_Click);
    on(COM[3], &form1::COM4_Click);
    on(COM[4], &form1::COM5_Click);
    on(COM[5], &form1::COM6_Click);
    on(disconnectItem, &form1::disconnect_Click);
    on(menu_Fuel, &form1::menu_Fuel_Click);
    hook(MatrixTable, &MainWindowHooks::LoadMatrixTable);
    hook(Graph3D, &MainWindowHooks::ShowMapGraph);
    on(menu_Ignition, &form1::menu_Ignition_Click);
    on(Fuel_correction_maps, &form1::Fuel_correction_maps_Click);
    on(menu_Pump, &form1::menu_Pump_Click);
    on(TempMaps, &form1::TempMaps_Click);
    on(menu_aux, &form1::menu_aux_Click);
    on(Menu_Options, &form1::Menu_Options_Click);
    on(Menu_Setup, &form1::Menu_Setup_Click);
    on(Menu_ECU, &form1::Menu_ECU_Click);
    on(Menu_DATA, &form1::Menu_DATA_Click);
    on(Menu_Start, &form1::Menu_Start_Click);
    hook(AfrAnalysis, &MainWindowHooks::ShowAfrAnalysis);
    hook(Chart3d, &MainWindowHooks::Show3DChart);
    hook(Gauges, &MainWindowHooks::ShowGauges);
    hook(logger, &MainWindowHooks::ShowLogger);
    hook(LoadLOG, &MainWindowHooks::LoadEcuLog);
    hook(ViewLog, &MainWindowHooks::ViewEcuLog);
    on(hotkeys, &form1::hotkeys_Click);
    on(Help1, &form1::Help1_Click);
    on(About, &form1::About_Click);

    connect(Programmer, &ClickableLabel::clicked, this, &form1::Programmer_Click);
    connect(DataLABEL, &ClickableLabel::doubleClicked, this, &form1::DataLABEL_DblClick);
    connect(Frame2, &ProgramScreenPanel::padPressed, this, &form1::PadKey_MouseDown);
    connect(Frame2, &ProgramScreenPanel::padReleased, this, &form1::PadKey_MouseUp);
    connect(Strip1, &StripChart::pressed, this, &form1::Strip1_Pressed);
    connect(Strip1, &StripChart::released, this, &form1::Strip1_Released);
    connect(Strip1, &StripChart::cursorMoved, this, &form1::Strip1_CursorMoved);
}

} // namespace kv
