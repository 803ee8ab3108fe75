#pragma once
// Codes the folder tree and the thumbnail list send to the main frame with
// their pane notification, besides their context-menu ids.

#include <cstdint>

constexpr uint32_t kNotifyMenuOpening = 0xFF;  // just before the context menu shows
constexpr uint32_t kNotifyKeyBase = 0x8000;    // plus the key code
constexpr uint32_t kNotifyTab = kNotifyKeyBase + 0x09;
constexpr uint32_t kNotifyEnter = kNotifyKeyBase + 0x0D;
constexpr uint32_t kNotifySpace = kNotifyKeyBase + 0x20;

// Context-menu ids of the folder tree.
constexpr int32_t kTreeMenuIdSlideShow = 0;
constexpr int32_t kTreeMenuIdBatch = 1;
constexpr int32_t kTreeMenuIdRefresh = 2;

// Context-menu ids of the thumbnail list.
constexpr int32_t kListMenuIdFullScreen = 0;
constexpr int32_t kListMenuIdRefresh = 1;
constexpr int32_t kListMenuIdJoinLeft = 2;
constexpr int32_t kListMenuIdJoinRight = 3;
constexpr int32_t kListMenuIdJoinUp = 4;
constexpr int32_t kListMenuIdJoinDown = 5;
constexpr int32_t kListMenuIdTransferColours = 6;
constexpr int32_t kListMenuIdTransferPalette = 7;
// Items from this id on need an image in the document and a selected item.
constexpr int32_t kListMenuFirstImageId = kListMenuIdJoinLeft;
constexpr int32_t kListMenuLastId = kListMenuIdTransferPalette;
