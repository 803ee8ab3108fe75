#pragma once
// Command, bar and pane identifiers. They are the numbers the menus, tool
// bars, accelerators and message routing share, so they never change.

#include <cstdint>

// File menu.
constexpr int32_t kIdFileNew = 57600;  // on no menu, bar or key
constexpr int32_t kIdFileOpen = 57601;
constexpr int32_t kIdNewImage = 33311;
constexpr int32_t kIdSaveBitmap = 33275;
constexpr int32_t kIdSaveJpeg = 33276;
constexpr int32_t kIdSavePng = 33407;
constexpr int32_t kIdCreateCacheFolder = 33293;
constexpr int32_t kIdCleanCacheFolder = 33292;
constexpr int32_t kIdAppExit = 57665;

// Edit menu.
constexpr int32_t kIdEditUndo = 57643;
constexpr int32_t kIdEditRedo = 57644;
constexpr int32_t kIdEditCopy = 57634;
constexpr int32_t kIdEditPaste = 57637;
constexpr int32_t kIdJoinRight = 33413;
constexpr int32_t kIdJoinLeft = 33412;
constexpr int32_t kIdJoinUp = 33414;
constexpr int32_t kIdJoinDown = 33415;
constexpr int32_t kIdCrop = 32789;
constexpr int32_t kIdRemoveMargins = 33306;
constexpr int32_t kIdAddMargins = 33330;
constexpr int32_t kIdEraseToTransparent = 33401;
constexpr int32_t kIdTransparentToColour = 33402;
constexpr int32_t kIdInvertAlpha = 33403;
constexpr int32_t kIdFlipHorizontal = 33090;
constexpr int32_t kIdFlipVertical = 33091;
constexpr int32_t kIdRotateByAngle = 33360;
constexpr int32_t kIdRotateLeft = 33092;
constexpr int32_t kIdRotateRight = 33093;
constexpr int32_t kIdRotate180 = 33094;
constexpr int32_t kIdReduceColours = 33140;
constexpr int32_t kIdReduceToWebPalette = 33361;
constexpr int32_t kIdReduceToWindowsPalette = 33362;
constexpr int32_t kIdReduceToMacPalette = 33363;
constexpr int32_t kIdConvert1Bit = 33095;
constexpr int32_t kIdConvert4Bit = 33096;
constexpr int32_t kIdConvert8Bit = 33097;
constexpr int32_t kIdConvert16Bit = 33098;
constexpr int32_t kIdConvert24Bit = 33099;
constexpr int32_t kIdConvert32Bit = 33165;
constexpr int32_t kIdOptimiseColourCount = 33173;
constexpr int32_t kIdResize = 33100;
constexpr int32_t kIdScale2x = 33408;
constexpr int32_t kIdScale3x = 33409;
constexpr int32_t kIdHq2x = 33410;

// Selection menu.
constexpr int32_t kIdInvertSelection = 33379;
constexpr int32_t kIdFeatherSelection = 33380;
constexpr int32_t kIdSmoothSelection = 33381;
constexpr int32_t kIdExpandSelection = 33382;
constexpr int32_t kIdShrinkSelection = 33383;
constexpr int32_t kIdSelectionAddOpacity = 33388;
constexpr int32_t kIdSelectionEraseOpacity = 33389;
constexpr int32_t kIdSelectionToOpacity = 33390;
constexpr int32_t kIdStrokeSelectionBorder = 33391;
constexpr int32_t kIdFillSelection = 33392;
constexpr int32_t kIdLoadSelection = 33396;
constexpr int32_t kIdSaveSelection = 33395;

// Filter menu, in category order 1 to 8, and the repeat command.
constexpr int32_t kIdFilterColourAdjustment = 33253;
constexpr int32_t kIdFilterSpatial = 33289;
constexpr int32_t kIdFilterTransform = 33285;
constexpr int32_t kIdFilterTransparency = 33358;
constexpr int32_t kIdFilterSpecialEffects = 33307;
constexpr int32_t kIdFilterArtistic = 33282;
constexpr int32_t kIdFilterPattern = 33353;
constexpr int32_t kIdFilterOther = 33287;
constexpr int32_t kIdRepeatLastFilter = 33348;

// Settings and view menus, and the bar-only commands.
constexpr int32_t kIdThumbnailSettings = 33347;
constexpr int32_t kIdViewOptionBar = 33400;
constexpr int32_t kIdViewStatusBar = 59393;
constexpr int32_t kIdHistogram = 32776;
constexpr int32_t kIdPalette = 32794;
constexpr int32_t kIdCapture = 33083;
constexpr int32_t kIdBrushWindow = 33359;
constexpr int32_t kIdRefreshList = 33418;
constexpr int32_t kIdAppAbout = 57664;
constexpr int32_t kIdSlideShow = 33331;
constexpr int32_t kIdZoomIn = 33003;
constexpr int32_t kIdZoomOut = 33004;
constexpr int32_t kIdAutoResizeMenu = 33411;
constexpr int32_t kIdHideEditPane = 33394;
constexpr int32_t kIdToggleSpeedMode = 33419;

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
