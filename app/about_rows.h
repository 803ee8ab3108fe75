#pragma once
// The About box's list of image readers: one row per loaded plug-in and one
// for each built-in reader, in the order the box shows them, and the widths
// of its three columns.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CPluginManager;

struct LibraryRow {
    std::string version;
    std::string notice;
    std::string patterns;
};

// From the top: the bitmap and icon library, the TIM reader, libpng,
// libjpeg, zlib and FreeType, each with the version the program runs with,
// then toolkitRows (the window layer's own library), then the plug-ins of
// manager (may be nullptr) last loaded first.
std::vector<LibraryRow> BuildLibraryRows(CPluginManager* manager, const std::vector<LibraryRow>& toolkitRows = {});

// Widths of the version, notice and pattern columns for a list whose client
// width is width; none is under 16.
std::array<int32_t, 3> LibraryColumnWidths(int32_t width);

// The static text naming the program.
inline constexpr char kAboutProgramText[] = "Yemkaro 1.90  画像ビューア・エディタ";
