// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/command_registry.h"

#include <algorithm>

namespace kv {

namespace {

// The entry called `name` in `entries` (const or not), or its end.
template <class Entries> auto EntryNamed(Entries& entries, const std::string& name) {
    // Returns the first entry with that name, so with a repeated name the later entries are never
    // found.
    return std::find_if(entries.begin(), entries.end(),
                        [&name](const MenuEntry& e) { return e.name == name; });
}

} // namespace

// Leaves the kind as Item, no shortcut, not checkable and enabled.
MenuEntry MenuItem(std::string name, std::string caption, std::string menu, int place,
                   std::function<void()> run) {
    MenuEntry entry;
    entry.name = std::move(name);
    entry.caption = std::move(caption);
    entry.menu = std::move(menu);
    entry.place = place;
    entry.run = std::move(run);
    return entry;
}

// A null view only detaches, and later changes reach nobody. A non-null view is sent menus in a
// first pass and everything else in a second, each in registration order.
void CommandRegistry::SetView(MenuView* view) {
    view_ = view;
    if (view_ == nullptr) {
        return;
    }
    // Menus first, so every item finds its menu.
    for (const MenuEntry& entry : entries_) {
        if (entry.kind == MenuEntry::Kind::Menu) {
            view_->EntryAdded(entry);
        }
    }
    for (const MenuEntry& entry : entries_) {
        if (entry.kind != MenuEntry::Kind::Menu) {
            view_->EntryAdded(entry);
        }
    }
}

// The name is copied before the entry is moved away. The undo then looks the entry up by name when
// it runs, because an iterator or pointer into entries_ would not survive later insertions or
// removals.
void CommandRegistry::Add(MenuEntry entry, Registrations& owner) {
    const std::string name = entry.name;
    entries_.push_back(std::move(entry));
    if (view_ != nullptr) {
        view_->EntryAdded(entries_.back());
    }
    owner.Keep([this, name] {
        const auto it = EntryNamed(entries_, name);
        if (it == entries_.end()) {
            return;
        }
        if (view_ != nullptr) {
            view_->EntryRemoved(*it);
        }
        entries_.erase(it);
    });
}

// The menu field stays empty, so the menu stands on the menu bar itself.
void CommandRegistry::AddMenu(std::string name, std::string caption, int place,
                              Registrations& owner) {
    MenuEntry entry;
    entry.kind = MenuEntry::Kind::Menu;
    entry.name = std::move(name);
    entry.caption = std::move(caption);
    entry.place = place;
    Add(std::move(entry), owner);
}

void CommandRegistry::AddSeparator(std::string menu, std::string name, int place,
                                   Registrations& owner) {
    MenuEntry entry;
    entry.kind = MenuEntry::Kind::Separator;
    entry.name = std::move(name);
    entry.menu = std::move(menu);
    entry.place = place;
    Add(std::move(entry), owner);
}

// The returned pointer points into entries_ and holds only until the next Add or removal.
const MenuEntry* CommandRegistry::Find(const std::string& name) const {
    const auto it = EntryNamed(entries_, name);
    return it == entries_.end() ? nullptr : &*it;
}

// False also for a menu or separator, since neither has a handler.
bool CommandRegistry::Run(const std::string& name) const {
    const MenuEntry* entry = Find(name);
    if (entry == nullptr || !entry->run) {
        return false;
    }
    // The handler may take its own entry out (a feature that goes): run a copy.
    const std::function<void()> run = entry->run;
    run();
    return true;
}

// An unknown name is ignored, and the view is not told.
void CommandRegistry::SetEnabled(const std::string& name, bool enabled) {
    const auto it = EntryNamed(entries_, name);
    if (it == entries_.end()) {
        return;
    }
    it->enabled = enabled;
    if (view_ != nullptr) {
        view_->EntryEnabled(name, enabled);
    }
}

bool CommandRegistry::Enabled(const std::string& name) const {
    const MenuEntry* entry = Find(name);
    return entry != nullptr && entry->enabled;
}

// stable_sort keeps entries with equal places in registration order. Two items both at place 10
// stay in the order they were added.
std::vector<const MenuEntry*> CommandRegistry::EntriesOf(const std::string& menu) const {
    std::vector<const MenuEntry*> found;
    for (const MenuEntry& entry : entries_) {
        if (entry.menu == menu) {
            found.push_back(&entry);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const MenuEntry* a, const MenuEntry* b) { return a->place < b->place; });
    return found;
}

// Ids come from one counter per registry, so each undo removes exactly its own handler, even when
// the same function is registered twice.
void CommandRegistry::OnKey(KeyAction action, std::function<void()> handler, Registrations& owner) {
    const long id = nextId_++;
    keys_[action].push_back(Handler{id, std::move(handler)});
    owner.Keep([this, action, id] {
        std::erase_if(keys_[action], [id](const Handler& h) { return h.id == id; });
    });
}

// Only handlers present when the run starts are run; one added during the run waits for the next
// key. The map node is never erased, so `it` stays valid while handlers are removed.
void CommandRegistry::RunKey(KeyAction action) const {
    const auto it = keys_.find(action);
    if (it == keys_.end()) {
        return;
    }
    // A handler may open or close a window whose owner adds or takes out handlers: each one
    // is looked up again before it runs.
    std::vector<long> order;
    for (const Handler& handler : it->second) {
        order.push_back(handler.id);
    }
    for (const long id : order) {
        const std::vector<Handler>& handlers = it->second;
        const auto found = std::find_if(handlers.begin(), handlers.end(),
                                        [id](const Handler& h) { return h.id == id; });
        if (found != handlers.end()) {
            const std::function<void()> run = found->run;
            run();
        }
    }
}

} // namespace kv
