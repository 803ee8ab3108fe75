/*
 * Turns the command table into the main window's menu bar, accelerator table and tool bars.
 * BuildMenuBar makes one top-level menu per entry of kMenuTitles. It then places each table entry
 * that has a menu and text into that menu, creating a submenu the first time a (menu, submenu
 * name) pair comes up. BuildAccelerators gathers the table's keys first and adds caller entries
 * only for keys not yet taken. FillToolBar looks each id up in the table for its tip, prompt and
 * check style.
 */
#include "app/windows/command_menus.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/windows/toolbar_pictures.h"
#include "platform/command_binding.h"
#include "platform/text_convert.h"
#include "resources/command_ids.h"
#include "resources/virtual_keys.h"

// Only these five keys have toolkit codes that differ from the table's; any other code is passed
// on unchanged.
int ToolkitKeyCode(int32_t virtualKey) {
    switch (virtualKey) {
        case kVkTab: return WXK_TAB;
        case kVkAdd: return WXK_NUMPAD_ADD;
        case kVkSubtract: return WXK_NUMPAD_SUBTRACT;
        case kVkDivide: return WXK_NUMPAD_DIVIDE;
        case kVkF5: return WXK_F5;
        default: return virtualKey;  // letters and digits are their characters
    }
}

wxMenuBar* BuildMenuBar() {
    auto* bar = new wxMenuBar();
    std::map<CommandMenu, wxMenu*> menus;
    std::map<std::pair<CommandMenu, std::string>, wxMenu*> submenus;
    for (size_t i = 0; i < std::size(kMenuTitles); ++i) {
        auto* menu = new wxMenu();
        // Title i belongs to the CommandMenu whose value is i + 1, so the first title is menu 1.
        const CommandMenu place = static_cast<CommandMenu>(i + 1);
        menus[place] = menu;
        bar->Append(menu, ToWx(kMenuTitles[i]));
    }
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.menu == CommandMenu::kNone || entry.text == nullptr) continue;
        wxMenu* menu = menus[entry.menu];
        if (entry.submenu != nullptr) {
            // Keying on both menu and name keeps same-named submenus under different menus apart;
            // the map reference lets a new submenu be stored in place.
            wxMenu*& sub = submenus[{entry.menu, entry.submenu}];
            if (sub == nullptr) {
                sub = new wxMenu();
                menu->AppendSubMenu(sub, ToWx(entry.submenu));
            }
            menu = sub;
        }
        // Entries with a check rule other than kNone become check items.
        menu->Append(ToolkitId(entry.id), ToWx(entry.text), ToWx(entry.prompt),
                     entry.check != CheckRule::kNone ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return bar;
}

wxAcceleratorTable BuildAccelerators(std::span<const wxAcceleratorEntry> extra) {
    std::vector<wxAcceleratorEntry> entries;
    for (const CommandEntry& entry : CommandTable()) {
        for (const CommandKey& key : entry.keys) {
            // A key of 0 binds nothing and is skipped.
            if (key.key == 0) continue;
            // Only Ctrl is carried over; any other modifier bit is dropped here.
            const int flags = (key.modifiers & kKeyCtrl) != 0 ? wxACCEL_CTRL : wxACCEL_NORMAL;
            entries.emplace_back(flags, ToolkitKeyCode(key.key), ToolkitId(entry.id));
        }
    }
    // Extra entries are matched on flags and key code, not on command: if the table binds Ctrl+F5,
    // an extra Ctrl+F5 is dropped whatever command it runs.
    for (const wxAcceleratorEntry& added : extra) {
        const bool bound = std::any_of(entries.begin(), entries.end(), [&added](const wxAcceleratorEntry& entry) {
            return entry.GetFlags() == added.GetFlags() && entry.GetKeyCode() == added.GetKeyCode();
        });
        if (!bound) entries.push_back(added);
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

void FillToolBar(wxToolBar* toolBar, CommandBar bar) {
    toolBar->SetToolBitmapSize(wxSize(kToolPictureSize, kToolPictureSize));
    auto addButton = [toolBar](int32_t id) {
        const CommandEntry* entry = FindCommand(id);
        // Ids missing from the table add no button.
        if (entry == nullptr) return;
        toolBar->AddTool(ToolkitId(id), wxEmptyString, ToolBarPicture(id), wxNullBitmap,
                         entry->check != CheckRule::kNone ? wxITEM_CHECK : wxITEM_NORMAL,
                         ToWx(entry->tip != nullptr ? entry->tip : ""), ToWx(entry->prompt));
    };
    if (bar == CommandBar::kMain) {
        for (int32_t id : kMainToolBarIds) {
            // In kMainToolBarIds a 0 marks a separator.
            if (id == 0) {
                toolBar->AddSeparator();
            } else {
                addButton(id);
            }
        }
    } else {
        for (int32_t id : kToolIds) addButton(id);
    }
    // Realize lays out the tools added above; the toolkit shows them only after this call.
    toolBar->Realize();
}
