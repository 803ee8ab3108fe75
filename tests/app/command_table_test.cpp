/*
 * Tests the command table: each entry appears once, the bar layouts match the entries' bar marks,
 * keys reach their commands, and the menu texts, prompts and tips are the program's own strings.
 * Enabling and checking are decided by EvaluateCommand from an entry and a CommandFacts; Facts
 * here is a CommandFacts whose answers a test sets field by field. Entry finds a command and
 * reports a missing one without stopping the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/command_table.h"
#include "resources/command_ids.h"
#include "resources/virtual_keys.h"

namespace {

// Defaults: no image (0 bits), nothing on the clipboard, no selection, zoom 100, the rectangle
// tool, no undo.
class Facts : public CommandFacts {
public:
    int32_t ImageBitCount() const override { return bits; }
    bool ClipboardHasDib() const override { return clipboard; }
    // The field says whether a selection exists, so the answer is its negation.
    bool SelectionRectEmpty() const override { return !selection; }
    int32_t Zoom() const override { return zoom; }
    bool SpeedMode() const override { return speed; }
    int32_t ToolMode() const override { return tool; }
    bool CanUndo() const override { return undo; }
    int32_t bits = 0;
    bool clipboard = false;
    bool selection = false;
    int32_t zoom = 100;
    bool speed = false;
    int32_t tool = kIdToolRectangle;
    bool undo = false;
};

const CommandEntry& Entry(int32_t id) {
    const CommandEntry* entry = FindCommand(id);
    EXPECT_NE(entry, nullptr) << id;
    // A missing id still yields a reference, to an empty entry, after the failure is recorded.
    static const CommandEntry kMissing{};
    return entry != nullptr ? *entry : kMissing;
}

// The command a key reaches, or 0.
int32_t CommandForKey(int32_t modifiers, int32_t key) {
    // A linear scan over every entry's keys; the first entry carrying the key and modifiers wins.
    for (const CommandEntry& entry : CommandTable()) {
        for (const CommandKey& k : entry.keys) {
            if (k.key == key && k.modifiers == modifiers) return entry.id;
        }
    }
    return 0;
}

TEST(CommandTable, EveryIdIsListedOnceWithAPrompt) {
    std::set<int32_t> ids;
    for (const CommandEntry& entry : CommandTable()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        EXPECT_NE(entry.prompt, nullptr) << entry.id;
        // An entry is off every menu exactly when it has no menu text.
        EXPECT_EQ(entry.menu == CommandMenu::kNone, entry.text == nullptr) << entry.id;
    }
    // 87 distinct commands in all.
    EXPECT_EQ(ids.size(), 87u);
    EXPECT_EQ(FindCommand(kIdFileNew), nullptr) << "New of the class library is on no menu, bar or key";
}

TEST(CommandTable, TheMainBarLayoutHoldsExactlyTheMainBarCommands) {
    std::set<int32_t> onBar;
    for (int32_t id : kMainToolBarIds) {
        // Zeros in the layout are gaps, not commands, and are skipped.
        if (id != 0) onBar.insert(id);
    }
    std::set<int32_t> marked;
    std::set<int32_t> tools;
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.bar == CommandBar::kMain) marked.insert(entry.id);
        if (entry.bar == CommandBar::kTools) tools.insert(entry.id);
    }
    EXPECT_EQ(onBar, marked);
    // The tools bar holds exactly the tool ids, no more and no fewer.
    EXPECT_EQ(tools, std::set<int32_t>(std::begin(kToolIds), std::end(kToolIds)));
}

// Ctrl with the keypad divide and Ctrl+Tab both reach 33394; F5 needs no modifier; plain Z and
// Ctrl+9 reach no command.
TEST(CommandTable, AcceleratorsReachTheirCommands) {
    const struct {
        int32_t modifiers, key, id;
    } cases[] = {
        {kKeyCtrl, '1', 33253}, {kKeyCtrl, '2', 33289}, {kKeyCtrl, '3', 33285}, {kKeyCtrl, '4', 33358},
        {kKeyCtrl, '5', 33307}, {kKeyCtrl, '6', 33282}, {kKeyCtrl, '7', 33353}, {kKeyCtrl, '8', 33287},
        {kKeyCtrl, 'C', 57634}, {kKeyCtrl, 'M', 33306}, {kKeyCtrl, 'R', 33348}, {kKeyCtrl, 'T', 32789},
        {kKeyCtrl, 'V', 57637}, {kKeyCtrl, kVkAdd, 33003}, {kKeyCtrl, kVkDivide, 33394}, {0, kVkF5, 33418},
        {kKeyCtrl, kVkSubtract, 33004}, {kKeyCtrl, kVkTab, 33394}, {kKeyCtrl, 'Y', 57644},
        {kKeyCtrl, 'Z', 57643}, {0, 'Z', 0}, {kKeyCtrl, '9', 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandForKey(c.modifiers, c.key), c.id) << c.key;
}

TEST(CommandTable, MenuTextsAreTheProgramsOwn) {
    // Menu texts carry their mnemonic after & and the accelerator after a tab.
    EXPECT_STREQ(Entry(kIdEditUndo).text, "元に戻す(&U)\tCtrl+Z");
    EXPECT_STREQ(Entry(kIdFilterOther).text, "その他(&Z)....\tCtrl+8");
    EXPECT_STREQ(Entry(kIdHq2x).submenu, "ｻｲｽﾞ変更(&R)");
    EXPECT_STREQ(Entry(kIdSaveBitmap).prompt, "ﾋﾞｯﾄﾏｯﾌﾟ形式でﾌｧｲﾙに保存");
    EXPECT_STREQ(Entry(kIdSaveBitmap).tip, "BITMAP保存");
    // Some entries have no tip at all.
    EXPECT_EQ(Entry(kIdFlipHorizontal).tip, nullptr);
}

struct RuleCase {
    int32_t id;
    int32_t bits;
    bool clipboard, selection;
    int32_t zoom;
    bool enabled;
};

// Commands are given stand-in handlers so the rules alone decide.
CommandStatus EvaluateWithHandler(int32_t id, const CommandFacts& facts) {
    // The entry is copied and given a handler that does nothing, since an entry without a handler
    // is disabled whatever the rules say.
    CommandEntry entry = Entry(id);
    entry.run = [](CommandActions&, int32_t) {};
    return EvaluateCommand(entry, facts);
}

TEST(CommandTable, RulesEnableByImageDepthClipboardSelectionAndZoom) {
    // Zoom In is refused at 400 and Zoom Out at 10; zooming out with no image is refused even at
    // 100.
    const RuleCase cases[] = {
        {kIdEditCopy, 0, false, false, 100, false},        // no image: Ctrl+C does nothing
        {kIdCrop, 0, false, true, 100, false},
        {kIdCrop, 24, false, false, 100, false},
        {kIdCrop, 24, false, true, 100, true},
        {kIdFilterArtistic, 0, false, false, 100, false},
        {kIdEditPaste, 0, true, false, 100, true},         // pasting needs no image
        {kIdJoinRight, 0, true, false, 100, false},
        {kIdJoinRight, 8, true, false, 100, true},
        {kIdHq2x, 32, false, false, 100, false},           // greyed for 32-bit images
        {kIdHq2x, 24, false, false, 100, true},
        {kIdReduceColours, 8, false, false, 100, false},
        {kIdReduceColours, 16, false, false, 100, true},
        {kIdPalette, 8, false, false, 100, true},
        {kIdPalette, 24, false, false, 100, false},
        {kIdInvertAlpha, 24, false, false, 100, false},
        {kIdInvertAlpha, 32, false, false, 100, true},
        {kIdZoomIn, 24, false, false, 400, false},
        {kIdZoomIn, 24, false, false, 350, true},
        {kIdZoomOut, 24, false, false, 10, false},
        {kIdZoomOut, 0, false, false, 100, false},
        {kIdHideEditPane, 24, true, true, 100, false},     // never enabled
        {kIdNewImage, 0, false, false, 100, true},
        {kIdSavePng, 0, false, false, 100, false},
    };
    for (const RuleCase& c : cases) {
        Facts facts;
        facts.bits = c.bits;
        facts.clipboard = c.clipboard;
        facts.selection = c.selection;
        facts.zoom = c.zoom;
        EXPECT_EQ(EvaluateWithHandler(c.id, facts).enabled, c.enabled) << c.id << " bits " << c.bits;
    }
}

TEST(CommandTable, ChecksFollowSpeedModeAndTheCurrentTool) {
    Facts facts;
    // Speed mode's check mark follows the facts' speed flag, and a tool is checked only when it is
    // the current tool.
    EXPECT_FALSE(EvaluateCommand(Entry(kIdToggleSpeedMode), facts).checked);
    facts.speed = true;
    EXPECT_TRUE(EvaluateCommand(Entry(kIdToggleSpeedMode), facts).checked);
    facts.tool = kIdToolBrush;
    EXPECT_TRUE(EvaluateCommand(Entry(kIdToolBrush), facts).checked);
    EXPECT_FALSE(EvaluateCommand(Entry(kIdToolRectangle), facts).checked);
    EXPECT_FALSE(EvaluateCommand(Entry(kIdHideEditPane), facts).checked);
}

TEST(CommandTable, CommandsWithoutAHandlerStayListedButDisabled) {
    Facts facts;
    facts.bits = 24;
    const CommandEntry& histogram = Entry(kIdHistogram);
    // Histogram has no handler yet is still on the View menu, and stays disabled with a 24-bit
    // image.
    EXPECT_EQ(histogram.run, nullptr);
    EXPECT_EQ(histogram.menu, CommandMenu::kView);
    EXPECT_FALSE(EvaluateCommand(histogram, facts).enabled);
    EXPECT_TRUE(EvaluateCommand(Entry(kIdSaveBitmap), facts).enabled);
    facts.undo = true;
    EXPECT_TRUE(EvaluateCommand(Entry(kIdEditUndo), facts).enabled);
    // With a 24-bit image each tool command is enabled.
    for (const int32_t id : kToolIds) EXPECT_TRUE(EvaluateCommand(Entry(id), facts).enabled) << id;
}

}  // namespace
