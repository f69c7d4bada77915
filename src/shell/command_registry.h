// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's commands as the features register them: the menus of the menu bar, their
// items (caption, shortcut, handler) and what the keys of the keyboard do beyond sending their
// command to the ECU. The main window builds its menu bar from what is registered, each entry at
// its place (menu_places.h), and runs the handlers registered for a key action when that key is
// pressed. Pure: the main window turns the entries into menus and actions.

#include "console/key_table.h"
#include "shell/registrations.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kv {

struct MenuEntry {
    enum class Kind {
        Menu,      // a menu of the menu bar (menu is empty)
        Item,      // an item of a menu, or a command on the menu bar itself (menu empty)
        Separator, // a line between items
    };
    Kind kind = Kind::Item;
    std::string name;     // the objectName of the menu or item
    std::string caption;  // Latin-1, with "&" before the access key
    std::string menu;     // the name of the menu it stands in; empty: on the menu bar
    int place = 0;        // its place among the entries of that menu, smaller first
    std::string shortcut; // in portable key-sequence text ("Ctrl+F4", "F1"); empty: none
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    std::function<void()> run; // an item's handler
};

// An item of `menu` ("" for a command on the menu bar itself) at `place` that runs `run`.
MenuEntry MenuItem(std::string name, std::string caption, std::string menu, int place,
                   std::function<void()> run);

// The main window's side: it shows what is registered.
class MenuView {
  public:
    virtual ~MenuView() = default;
    virtual void EntryAdded(const MenuEntry& entry) = 0;
    virtual void EntryRemoved(const MenuEntry& entry) = 0;
    virtual void EntryEnabled(const std::string& name, bool enabled) = 0;
};

class CommandRegistry {
  public:
    // Shows every entry registered so far, and from now on every change.
    void SetView(MenuView* view);

    // Menus and items; `owner` takes them out again.
    void Add(MenuEntry entry, Registrations& owner);
    void AddMenu(std::string name, std::string caption, int place, Registrations& owner);
    void AddSeparator(std::string menu, std::string name, int place, Registrations& owner);

    // Runs the handler of the item `name` (as its menu item does); false if there is none.
    bool Run(const std::string& name) const;
    void SetEnabled(const std::string& name, bool enabled);
    bool Enabled(const std::string& name) const;
    // Every entry of `menu` ("" for the menu bar) in place order.
    std::vector<const MenuEntry*> EntriesOf(const std::string& menu) const;

    // What a key action does beyond the main window's own part (the pad colour, the key's
    // command to the ECU); several features may handle one action, in the order they registered.
    void OnKey(KeyAction action, std::function<void()> handler, Registrations& owner);
    void RunKey(KeyAction action) const;

  private:
    struct Handler {
        long id;
        std::function<void()> run;
    };
    const MenuEntry* Find(const std::string& name) const;

    std::vector<MenuEntry> entries_;
    std::map<KeyAction, std::vector<Handler>> keys_;
    MenuView* view_ = nullptr;
    long nextId_ = 0;
};

} // namespace kv
