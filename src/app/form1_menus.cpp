// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar: its own menus and items registered like every feature's, and the
// menu bar built from what is registered, each entry at its place.

#include "app/form1.h"
#include "shell/menu_places.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace kv {

namespace {

// Dynamic property that holds each inserted action's place. Later insertions read it back to
// compare places. Actions without it have an invalid property and are passed over, so they never
// serve as anchors.
constexpr const char* kPlaceProperty = "kvMenuPlace";

// Inserts `action` among the actions of `widget` (the menu bar or a menu) by its place.
void InsertByPlace(QWidget* widget, QAction* action, int place) {
    action->setProperty(kPlaceProperty, place);
    // Puts the new action before the first action with a strictly greater place, so an equal place
    // lands after the ones already there. Example: with places 10, 30, 40, inserting 30 goes
    // before 40; with 10, 30, inserting 30 finds nothing greater and is appended.
    for (QAction* other : widget->actions()) {
        const QVariant otherPlace = other->property(kPlaceProperty);
        if (otherPlace.isValid() && otherPlace.toInt() > place) {
            widget->insertAction(other, action);
            return;
        }
    }
    // Reached when the widget is empty or no action has a greater place.
    widget->addAction(action);
}

} // namespace

// Wraps the member-function handler in a lambda that captures this, so running the entry calls the
// handler on this window. The entry is then registered in menus_ under own_.
void form1::AddItem(const char* menu, const char* name, const char* caption, int place,
                    void (form1::*handler)(), const char* shortcut) {
    MenuEntry entry = MenuItem(name, caption, menu, place, [this, handler] { (this->*handler)(); });
    entry.shortcut = shortcut;
    menus_.Add(std::move(entry), own_);
}

void form1::BuildMenus() {
    namespace place = menu_place;
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menus_.SetView(this);

    menus_.AddMenu("file", "File", place::bar::File, own_);
    AddItem("file", "exit", "Exit", place::file::Exit, &form1::exit_Click, "Ctrl+F4");

    // The bar's left-to-right order comes from each menu's place through InsertByPlace, not from
    // the order of these calls.
    BuildConnectMenu();
    BuildFunctionsMenu();

    // This menu's name is capitalised, unlike "file" and "ports"; every MenuAction lookup and
    // AddItem below must use the same spelling.
    menus_.AddMenu("Help", "&Help", place::bar::Help, own_);
    AddItem("Help", "hotkeys", "&Quick keys", place::help::QuickKeys, &form1::hotkeys_Click);
    AddItem("Help", "Help1", "Help", place::help::Help, &form1::Help1_Click);
    AddItem("Help", "About", "About", place::help::About, &form1::About_Click);

    // MenuAction searches the menu bar's children by object name, so these fields are filled only
    // after every entry above is registered. A name with no action there yields null, which the
    // ->menu() calls then dereference.
    exitItem = MenuAction("exit");
    file = MenuAction("file")->menu();
    ports = MenuAction("ports")->menu();
    disconnectItem = MenuAction("disconnect");
    Main_Functions = MenuAction("Main_Functions")->menu();
    Help = MenuAction("Help")->menu();
    hotkeys = MenuAction("hotkeys");
    Help1 = MenuAction("Help1");
    About = MenuAction("About");
}

void form1::BuildConnectMenu() {
    namespace place = menu_place::connect;
    menus_.AddMenu("ports", "Co&nnect System", menu_place::bar::Connect, own_);
    // The ports get consecutive places from Com1, which keeps their numeric order. Example: n = 3
    // gives name "COM3", caption "COM port# &3", place Com1 + 2, shortcut "F3", stored in COM[2].
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "COM" + std::to_string(n);
        MenuEntry entry;
        entry.name = name;
        entry.caption = "COM port# &" + std::to_string(n);
        entry.menu = "ports";
        entry.place = place::Com1 + n - 1;
        entry.shortcut = "F" + std::to_string(n);
        entry.checkable = true;
        // n is captured by value, so each item connects its own port number rather than the loop's
        // last value.
        entry.run = [this, n] { ConnectPort(n); };
        menus_.Add(std::move(entry), own_);
        // Looked up right after each Add, so the action must already exist in the menu bar at this
        // point. COM indexes 0..5 hold ports 1..6.
        COM[static_cast<std::size_t>(n - 1)] = MenuAction(name);
    }
    menus_.AddSeparator("ports", "Space", place::Line, own_);
    MenuEntry disconnect;
    disconnect.name = "disconnect";
    disconnect.caption = "&Disconnect";
    disconnect.menu = "ports";
    disconnect.place = place::Disconnect;
    disconnect.shortcut = "F7";
    disconnect.checkable = true;
    // Disconnect is the only item in this menu that is set checked here.
    disconnect.checked = true;
    disconnect.run = [this] { disconnect_Click(); };
    menus_.Add(std::move(disconnect), own_);
}

void form1::BuildFunctionsMenu() {
    namespace place = menu_place::functions;
    const char* menu = "Main_Functions";
    menus_.AddMenu(menu, "F&unctions", menu_place::bar::Functions, own_);
    // The programmer's function keys; the console's own windows register their items between
    // and after them.
    AddItem(menu, "menu_Fuel", "Load Maps", place::LoadMaps, &form1::menu_Fuel_Click);
    // The three separators at FirstLine, SecondLine and ThirdLine split the function items into
    // groups by place. Items from other windows can fall into these groups by their own places.
    menus_.AddSeparator(menu, "test5", place::FirstLine, own_);
    AddItem(menu, "menu_Ignition", "Ignition Maps", place::IgnitionMaps,
            &form1::menu_Ignition_Click);
    AddItem(menu, "Fuel_correction_maps", "Fuel Maps", place::FuelMaps,
            &form1::Fuel_correction_maps_Click);
    AddItem(menu, "menu_Pump", "Accel Pump", place::AccelPump, &form1::menu_Pump_Click);
    AddItem(menu, "TempMaps", "Temp Maps", place::TempMaps, &form1::TempMaps_Click);
    AddItem(menu, "menu_aux", "Aux Outputs", place::AuxOutputs, &form1::menu_aux_Click);
    menus_.AddSeparator(menu, "test2", place::SecondLine, own_);
    AddItem(menu, "Menu_Options", "Options", place::Options, &form1::Menu_Options_Click);
    AddItem(menu, "Menu_Setup", "Setup", place::Setup, &form1::Menu_Setup_Click);
    AddItem(menu, "Menu_ECU", "ECU Setup", place::EcuSetup, &form1::Menu_ECU_Click);
    menus_.AddSeparator(menu, "test3", place::ThirdLine, own_);
    AddItem(menu, "Menu_DATA", "DATA Screens", place::DataScreens, &form1::Menu_DATA_Click);
    AddItem(menu, "Menu_Start", "Start Screen", place::StartScreen, &form1::Menu_Start_Click);

    // Same rule as in BuildMenus: each name must already be registered, or the field is left null.
    menu_Fuel = MenuAction("menu_Fuel");
    menu_Ignition = MenuAction("menu_Ignition");
    Fuel_correction_maps = MenuAction("Fuel_correction_maps");
    menu_Pump = MenuAction("menu_Pump");
    TempMaps = MenuAction("TempMaps");
    menu_aux = MenuAction("menu_aux");
    Menu_Options = MenuAction("Menu_Options");
    Menu_Setup = MenuAction("Menu_Setup");
    Menu_ECU = MenuAction("Menu_ECU");
    Menu_DATA = MenuAction("Menu_DATA");
    Menu_Start = MenuAction("Menu_Start");
}

// Tries QAction children first, then QMenu children, and returns the first match. Both searches
// are recursive, so items inside menus are found too. Returns null when neither search finds the
// name.
QAction* form1::MenuAction(const std::string& name) const {
    const QString objectName = QString::fromStdString(name);
    for (QAction* action : menuBar()->findChildren<QAction*>(objectName)) {
        return action;
    }
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(objectName)) {
        return menu->menuAction();
    }
    return nullptr;
}

// Chooses a container for the new entry. An entry with an empty menu goes on the bar; otherwise it
// goes into the registered menu of that name. It then builds a submenu, separator or item, names
// it and inserts it by place.
void form1::EntryAdded(const MenuEntry& entry) {
    QMenuBar* bar = menuBar();
    const QString name = QString::fromStdString(entry.name);
    const QString caption = QString::fromLatin1(entry.caption.c_str());
    QWidget* container = bar;
    if (!entry.menu.empty()) {
        QAction* menuAction = MenuAction(entry.menu);
        // A name that matches a plain item, which has no menu, also yields null and drops the
        // entry.
        container = menuAction != nullptr ? menuAction->menu() : nullptr;
        if (container == nullptr) {
            return; // a menu that is not registered shows nothing of its items
        }
    }
    QAction* action = nullptr;
    switch (entry.kind) {
    case MenuEntry::Kind::Menu: {
        // The QMenu is owned by the bar whatever its container, while its action is inserted into
        // the container. Deleting the QMenu in EntryRemoved also takes its action away.
        auto* menu = new QMenu(caption, bar);
        menu->setObjectName(name);
        action = menu->menuAction();
        break;
    }
    case MenuEntry::Kind::Separator:
        action = new QAction(container);
        action->setSeparator(true);
        break;
    case MenuEntry::Kind::Item: {
        action = new QAction(caption, container);
        // An empty shortcut string gives an empty key sequence, so the item has no shortcut.
        action->setShortcut(QKeySequence(QString::fromStdString(entry.shortcut)));
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        const std::string entryName = entry.name;
        // The name is captured by copy rather than referring to the entry, whose lifetime is not
        // tied to the action. A trigger therefore runs whatever menus_ holds under that name.
        connect(action, &QAction::triggered, this, [this, entryName] { menus_.Run(entryName); });
        break;
    }
    }
    // This applies to all three kinds. For a menu it also names the menu's action, which
    // MenuAction's first search then finds.
    action->setObjectName(name);
    action->setEnabled(entry.enabled);
    InsertByPlace(container, action, entry.place);
}

// Names that are not present are ignored. A menu is removed by deleting its QMenu, which takes its
// action with it; anything else deletes the action, which also leaves its container.
void form1::EntryRemoved(const MenuEntry& entry) {
    QAction* action = MenuAction(entry.name);
    if (action == nullptr) {
        return;
    }
    if (QMenu* menu = action->menu(); menu != nullptr && entry.kind == MenuEntry::Kind::Menu) {
        delete menu;
        return;
    }
    delete action;
}

// Unknown names are ignored.
void form1::EntryEnabled(const std::string& name, bool enabled) {
    if (QAction* action = MenuAction(name); action != nullptr) {
        action->setEnabled(enabled);
    }
}

void form1::ConnectSignals() {
    connect(Programmer, &ClickableLabel::clicked, this, &form1::Programmer_Click);
    connect(DataLABEL, &ClickableLabel::doubleClicked, this, &form1::DataLABEL_DblClick);
    connect(Frame2, &ProgramScreenPanel::padPressed, this, &form1::PadKey_MouseDown);
    connect(Frame2, &ProgramScreenPanel::padReleased, this, &form1::PadKey_MouseUp);
    connect(Strip1, &StripChart::pressed, this, &form1::Strip1_Pressed);
    connect(Strip1, &StripChart::released, this, &form1::Strip1_Released);
    connect(Strip1, &StripChart::cursorMoved, this, &form1::Strip1_CursorMoved);
}

} // namespace kv
