#pragma once
// The table of every command the menu bar, the accelerators and the two tool
// bars reach: id, menu place and text, keys, bar, status-bar prompt and tool
// tip, handler, and the rules that enable and check it. The windows build
// the menus, the accelerator table and the bars from it and register each
// handler with the command router; the rules are answered here from the
// facts the windows report, so they are testable without a display.
// Commands whose handlers are not part of the program yet have no handler:
// they stay in the menus and bars, disabled. The thumbnail list's settings
// and refresh commands have no handler here either: the list pane brings
// their handlers and rules, and the frame registers those instead.

#include <cstdint>
#include <span>

enum class CommandMenu { kNone, kFile, kEdit, kSelection, kFilter, kSettings, kView };
enum class CommandBar { kNone, kMain, kTools };

enum class EnableRule {
    kAlways,
    kNever,
    kImageOpen,
    kCanUndo,
    kCanRedo,
    kZoomInAllowed,
    kZoomOutAllowed,
    kImageBelow32Bits,
    kImageAbove8Bits,
    kImage32Bits,
    kPalettedImage,
    kClipboardHasDib,
    kImageAndClipboardDib,
    kImageAndSelection,
    kLastFilterExists,
    kListHasItems,
    kCacheFolderMissing,
    kCacheFolderExists,
    kCommittedSelection,
    kSelectionCommand,  // decided by the selection commands themselves
};

enum class CheckRule {
    kNone,
    kSpeedMode,
    kCurrentTool,
    kOptionBarVisible,
    kStatusBarVisible,
    kLayersWindowVisible,
    kAutoResizeSet,
};

// One key of the accelerator table: kKeyCtrl or 0, and a virtual key
// (resources/virtual_keys.h). key 0 means no key.
struct CommandKey {
    int32_t modifiers;
    int32_t key;
};

// What the handlers of the table call; the main frame implements it.
class CommandActions {
public:
    virtual ~CommandActions() = default;
    virtual void OnFileOpen() = 0;
    virtual void OnNewImage() = 0;
    virtual void OnSaveBitmap() = 0;
    virtual void OnSaveJpeg() = 0;
    virtual void OnSavePng() = 0;
    virtual void OnAppExit() = 0;
    virtual void OnEditUndo() = 0;
    virtual void OnEditRedo() = 0;
    virtual void OnResize() = 0;
    virtual void OnRotateByAngle() = 0;
    virtual void OnZoomIn() = 0;
    virtual void OnZoomOut() = 0;
    virtual void OnToggleSpeedMode() = 0;
    virtual void OnViewOptionBar() = 0;
    virtual void OnViewStatusBar() = 0;
    virtual void OnSelectTool(int32_t toolId) = 0;
    // The selection menu's commands, by id.
    virtual void OnSelectionCommand(int32_t id) = 0;
    // Shows or hides the brush and layers windows.
    virtual void OnBrushWindow() {}
};

using CommandHandler = void (*)(CommandActions& actions, int32_t id);

struct CommandEntry {
    int32_t id;
    CommandMenu menu;
    const char* submenu;  // the submenu of menu that holds the item, or nullptr
    const char* text;     // menu text, "\t" before the key name; nullptr off the menus
    CommandKey keys[2];
    CommandBar bar;
    const char* prompt;   // status-bar text while the item is highlighted
    const char* tip;      // tool tip; nullptr when there is none
    EnableRule rule;
    CheckRule check;
    CommandHandler run;   // nullptr: not part of the program yet, so disabled
};

// Titles of the menu bar, in CommandMenu order from kFile.
constexpr const char* kMenuTitles[] = {"ﾌｧｲﾙ(&F)", "編集(&E)", "選択範囲(&S)", "ﾌｨﾙﾀ(&T)", "設定(&O)", "表示(&V)"};

// What the rules ask of the program's state. Every answer defaults to the
// state of a program without an image, clipboard bitmap or selection.
class CommandFacts {
public:
    virtual ~CommandFacts() = default;
    // Bits per pixel of the current image; 0 without one.
    virtual int32_t ImageBitCount() const { return 0; }
    virtual bool CanUndo() const { return false; }
    virtual bool CanRedo() const { return false; }
    virtual int32_t Zoom() const { return 100; }
    virtual bool SpeedMode() const { return false; }
    virtual bool ClipboardHasDib() const { return false; }
    virtual bool SelectionRectEmpty() const { return true; }
    virtual bool LastFilterExists() const { return false; }
    virtual int32_t ListItemCount() const { return -1; }
    virtual bool CacheFolderExists() const { return false; }
    virtual bool CommittedSelectionHasCoverage() const { return false; }
    virtual bool SelectionCommandEnabled(int32_t id) const { return false; }
    virtual int32_t ToolMode() const { return 0; }
    virtual bool OptionBarVisible() const { return false; }
    virtual bool StatusBarVisible() const { return false; }
    virtual bool LayersWindowVisible() const { return false; }
    virtual int32_t AutoResizeSize() const { return 0; }
};

struct CommandStatus {
    bool enabled = false;
    bool checked = false;
};

// Every command, menus in order, then the bar- and key-only ones.
std::span<const CommandEntry> CommandTable();
// The entry of id, or nullptr.
const CommandEntry* FindCommand(int32_t id);
// The entry's rules over facts; never enabled without a handler.
CommandStatus EvaluateCommand(const CommandEntry& entry, const CommandFacts& facts);
// The entry's rules alone, for handlers registered outside the table.
CommandStatus EvaluateRules(const CommandEntry& entry, const CommandFacts& facts);
