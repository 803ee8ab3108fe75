#pragma once
// Command, bar and pane identifiers. They are the numbers the menus, tool
// bars, accelerators and message routing share, so they never change.

#include <cstdint>

// Edit and view commands handled by the document.
constexpr int32_t kIdFileNew = 57600;
constexpr int32_t kIdFileOpen = 57601;
constexpr int32_t kIdAppAbout = 57664;
constexpr int32_t kIdAppExit = 57665;
constexpr int32_t kIdEditUndo = 57643;
constexpr int32_t kIdEditRedo = 57644;
constexpr int32_t kIdZoomIn = 33003;
constexpr int32_t kIdZoomOut = 33004;
constexpr int32_t kIdToggleSpeedMode = 33419;
constexpr int32_t kIdAutoResizeMenu = 33411;

// Frame bars.
constexpr int32_t kIdViewToolbar = 59392;  // shows or hides both tool bars

// Status-bar indicators after pane 0.
constexpr int32_t kIdIndicatorSize = 61204;
constexpr int32_t kIdIndicatorBitCount = 61205;
constexpr int32_t kIdIndicatorFileCount = 33345;

// Mouse tools of the option bar, in bar order.
constexpr int32_t kIdToolRectangle = 33366;
constexpr int32_t kIdToolPolygon = 33375;
constexpr int32_t kIdToolLasso = 33369;
constexpr int32_t kIdToolSimilarColour = 33377;
constexpr int32_t kIdToolGrowCut = 33378;
constexpr int32_t kIdToolText = 33370;
constexpr int32_t kIdToolBrush = 33371;
constexpr int32_t kIdToolEraser = 33416;
constexpr int32_t kToolIds[] = {kIdToolRectangle, kIdToolPolygon, kIdToolLasso,
                                kIdToolSimilarColour, kIdToolGrowCut, kIdToolText,
                                kIdToolBrush, kIdToolEraser};

// Main tool bar, left to right; 0 is a separator.
constexpr int32_t kMainToolBarIds[] = {57643, 57644, 0,     33348, 0,     57601, 33100, 33140,
                                       0,     33253, 33289, 33285, 33358, 33307, 33282, 33353,
                                       33287, 0,     33331, 0,     32776, 32794, 33083, 33359,
                                       0,     33003, 33004, 0,     33411, 33394, 33419};

// Pane notification codes. Key codes are the virtual key plus kPaneKeyBase.
constexpr int32_t kPaneKeyBase = 0x8000;
constexpr int32_t kPaneKeyTab = kPaneKeyBase + 0x09;
constexpr int32_t kPaneKeyEnter = kPaneKeyBase + 0x0D;
constexpr int32_t kPaneKeySpace = kPaneKeyBase + 0x20;
constexpr int32_t kPaneMenuOpening = 255;
constexpr uint32_t kPaneCodeLimit = 0x10000;  // codes at or above it are ignored
