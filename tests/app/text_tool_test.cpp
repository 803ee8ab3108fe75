#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "app/font_face.h"
#include "app/text_tool.h"
#include "tests/support/pixel_at.h"

// fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

TEST(TextTool, SizesAndTheFontForAZoom) {
    EXPECT_EQ(ClampTextSize(3), 6);
    EXPECT_EQ(ClampTextSize(500), 200);
    EXPECT_EQ(ClampTextSize(72), 72);
    TextOptions options{"Serif", kTextStyleBold | kTextStyleItalic, 72, true};
    const TextFontSpec half = BuildTextFontSpec(options, 50);
    EXPECT_EQ(half.pixelHeight, 36);
    EXPECT_TRUE(half.bold);
    EXPECT_TRUE(half.italic);
    EXPECT_TRUE(half.vertical);
    options.size = 3;
    EXPECT_EQ(BuildTextFontSpec(options, 100).pixelHeight, 6);
    options.style = 0;
    EXPECT_FALSE(BuildTextFontSpec(options, 100).bold);
}

TEST(TextTool, LinesSplitAtLineFeedsKeepingEveryLetter) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitTextLines("ab\r\ncd"), (Lines{"ab", "cd"}));
    EXPECT_EQ(SplitTextLines("ab\ncd"), (Lines{"ab", "cd"})) << "a line end without CR loses no letter";
    EXPECT_EQ(SplitTextLines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitTextLines("ab\n"), (Lines{"ab", ""}));
    EXPECT_EQ(SplitTextLines(""), (Lines{""}));
    EXPECT_EQ(SplitTextLines("\r\n"), (Lines{"", ""}));
}

// Each line is a solid block two pixels wide a letter and one cell high.
class BlockRenderer : public LineRenderer {
public:
    CoverageImage RenderLine(const std::string& line) override {
        CoverageImage block;
        block.width = static_cast<int32_t>(line.size()) * 2;
        block.height = line.empty() ? 0 : kCell;
        block.values.assign(static_cast<size_t>(block.width) * block.height, 255);
        return block;
    }
    int32_t CellHeight() const override { return kCell; }
    static constexpr int32_t kCell = 10;
};

TEST(TextTool, HorizontalLinesGoDownAndVerticalColumnsGoLeft) {
    BlockRenderer renderer;
    const CoverageImage across = LayOutText(renderer, "abc\nd", 5, 7, false);
    EXPECT_EQ(across.left, 5);
    EXPECT_EQ(across.top, 7);
    EXPECT_EQ(across.width, 6);
    EXPECT_EQ(across.height, 20);
    EXPECT_EQ(across.At(10, 7), 255);
    EXPECT_EQ(across.At(6, 17), 255);
    EXPECT_EQ(across.At(7, 17), 0) << "the second line is one letter long";

    const CoverageImage down = LayOutText(renderer, "abc\nd", 50, 7, true);
    // First column: x 40..49, rows 7..12; second column left of it by the cell.
    EXPECT_EQ(down.At(49, 7), 255);
    EXPECT_EQ(down.At(40, 12), 255);
    EXPECT_EQ(down.At(50, 7), 0) << "columns lie left of the reference point";
    EXPECT_EQ(down.At(49, 13), 0);
    EXPECT_EQ(down.At(39, 7), 255);
    EXPECT_EQ(down.At(30, 8), 255);
    EXPECT_EQ(down.At(39, 9), 0) << "the second column is one letter long";
    EXPECT_EQ(down.left, 30);
    EXPECT_EQ(down.width, 20);
}

// Full-width letters are blocks of one cell; the upright renderer stands
// them in the column, other letters turn with it.
class UprightBlockRenderer : public BlockRenderer {
public:
    bool UprightVertical() const override { return true; }
};

TEST(TextTool, AnUprightFaceStacksFullWidthLettersDownTheColumn) {
    UprightBlockRenderer renderer;
    // "日" (3 bytes: a block 6 wide), then "ab" (4 wide), then "本".
    const CoverageImage column = LayOutText(renderer, "\xE6\x97\xA5" "ab" "\xE6\x9C\xAC", 50, 7, true);
    // "日" upright at the top of the column: x 40..45, y 7..16.
    EXPECT_EQ(column.At(40, 7), 255);
    EXPECT_EQ(column.At(45, 16), 255);
    EXPECT_EQ(column.At(46, 7), 0);
    // "ab" turned below it: the full column width, four rows from y 17.
    EXPECT_EQ(column.At(40, 17), 255);
    EXPECT_EQ(column.At(49, 20), 255);
    EXPECT_EQ(column.At(49, 21), 0) << "\"ab\" advances by its own length";
    // "本" upright from y 21.
    EXPECT_EQ(column.At(40, 21), 255);
    EXPECT_EQ(column.At(46, 21), 0);
    EXPECT_EQ(column.top + column.height, 31);
    // The next line is the next column, a cell to the left, as without "@".
    const CoverageImage two = LayOutText(renderer, "ab\nab", 50, 7, true);
    EXPECT_EQ(two.At(39, 7), 255);
    EXPECT_EQ(two.At(30, 7), 255);
}

TEST(TextTool, TurningAQuarterClockwise) {
    CoverageImage image;
    image.left = 1;
    image.top = 2;
    image.width = 3;
    image.height = 2;
    image.values = {1, 2, 3, 4, 5, 6};
    const CoverageImage turned = image.TurnedClockwise();
    EXPECT_EQ(turned.left, -4);
    EXPECT_EQ(turned.top, 1);
    EXPECT_EQ(turned.width, 2);
    EXPECT_EQ(turned.height, 3);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const int32_t px = image.left + x, py = image.top + y;
            EXPECT_EQ(turned.At(-py - 1, px), image.At(px, py)) << x << "," << y;
        }
    }
}

TEST(TextTool, TextIsLaidInTheDrawingColourWithItsCoverageAsOpacity) {
    DibPtr image(DibCreate(4, 2, 32, kDibCreateFillZero));
    DibInfo info{};
    ASSERT_NE(DibGetInfo(image.get(), &info), 0);
    // Row 0 (as pixels are read) transparent black, row 1 opaque white.
    std::vector<DibPixel> row(4, DibPixel{255, 255, 255, 255, 0, 1});
    DibWritePixels(&info, 0, 1, DibRunWord(4, 1), kRunRect, row.data());
    CoverageImage coverage;
    coverage.left = 10;
    coverage.top = 20;
    coverage.width = 2;
    coverage.height = 2;
    coverage.values = {128, 0, 128, 255};
    // The layer sits at (10, 20) of the displayed picture.
    DibPtr result(RenderTextOntoImage(image.get(), coverage, 10, 20, 0x0000FF));
    ASSERT_NE(result, nullptr);
    const DibPixel overClear = PixelAt(result.get(), 0, 0);
    EXPECT_EQ((std::vector<int>{overClear.red, overClear.green, overClear.blue, overClear.alpha}),
              (std::vector<int>{255, 0, 0, 128}));
    const DibPixel untouched = PixelAt(result.get(), 1, 0);
    EXPECT_EQ(untouched.alpha, 0);
    const DibPixel overWhite = PixelAt(result.get(), 0, 1);
    EXPECT_EQ((std::vector<int>{overWhite.red, overWhite.green, overWhite.blue, overWhite.alpha}),
              (std::vector<int>{255, 127, 127, 255}));
    const DibPixel full = PixelAt(result.get(), 1, 1);
    EXPECT_EQ((std::vector<int>{full.red, full.green, full.blue, full.alpha}), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(result.get(), 2, 1).green, 255) << "outside the text";
}

int64_t CoverageSum(const CoverageImage& image) {
    return std::accumulate(image.values.begin(), image.values.end(), int64_t{0});
}

TEST(FontFaces, InstalledFamiliesRenderAtTheCellHeight) {
    const std::vector<std::string> families = ListFontFamilies();
    ASSERT_FALSE(families.empty()) << "fonts-ipafont-gothic is installed by the scripts";
    std::vector<std::string> plain;
    for (size_t i = 0; i < families.size(); ++i) {
        if (families[i][0] != kVerticalFaceMark) {
            plain.push_back(families[i]);
            continue;
        }
        // A vertical face follows its own family.
        ASSERT_GT(i, 0u);
        EXPECT_EQ(families[i], kVerticalFaceMark + families[i - 1]);
    }
    EXPECT_TRUE(std::is_sorted(plain.begin(), plain.end()));
    EXPECT_EQ(std::adjacent_find(plain.begin(), plain.end()), plain.end());
    EXPECT_FALSE(DefaultFontFamily().empty());

    const std::string family = std::find(families.begin(), families.end(), "IPAGothic") != families.end()
                                   ? "IPAGothic"
                                   : families.front();
    FontFace large, small, bold;
    ASSERT_TRUE(large.Open({family, 72, false, false, false}));
    ASSERT_TRUE(small.Open({family, 36, false, false, false}));
    ASSERT_TRUE(bold.Open({family, 72, true, false, false}));
    const CoverageImage big = large.RenderLine("田");
    const CoverageImage half = small.RenderLine("田");
    ASSERT_FALSE(big.Empty());
    ASSERT_FALSE(half.Empty());
    EXPECT_LE(big.height, 72);
    EXPECT_GE(big.top, 0);
    EXPECT_NEAR(big.height, 2 * half.height, 3) << "half the size, half the glyph";
    EXPECT_GT(CoverageSum(bold.RenderLine("田")), CoverageSum(big)) << "bold adds ink";
    EXPECT_TRUE(large.RenderLine("").Empty());
    EXPECT_GT(large.RenderLine("AB").width, large.RenderLine("A").width);
    // Broken UTF-8 renders as replacement characters, never reads past the text.
    EXPECT_NO_FATAL_FAILURE(large.RenderLine(std::string("\xE3\x81", 2)));
}

// The column of a vertical face, compared with its glyphs drawn one by one:
// each full-width glyph stands upright, a cell below the one before.
TEST(FontFaces, AVerticalFaceDrawsFullWidthGlyphsUprightOneBelowAnother) {
    const std::vector<std::string> families = ListFontFamilies();
    if (std::find(families.begin(), families.end(), "@IPAGothic") == families.end()) {
        GTEST_SKIP() << "no Japanese font with its vertical face";
    }
    FontFace vertical, plain;
    ASSERT_TRUE(vertical.Open({"@IPAGothic", 40, false, false, true}));
    ASSERT_TRUE(plain.Open({"IPAGothic", 40, false, false, true}));
    EXPECT_TRUE(vertical.UprightVertical());
    EXPECT_FALSE(plain.UprightVertical());
    const std::string first = "\xE6\x97\xA5";   // 日
    const std::string second = "\xE6\x9C\xAC";  // 本
    const CoverageImage column = LayOutText(vertical, first + second, 100, 10, true);
    CoverageImage top = vertical.RenderLine(first);
    top.left += 100 - 40;
    top.top += 10;
    CoverageImage below = vertical.RenderLine(second);
    below.left += 100 - 40;
    below.top += 10 + 40;
    const CoverageImage oneByOne = CoverageImage::Combine({top, below});
    EXPECT_EQ(column.left, oneByOne.left);
    EXPECT_EQ(column.top, oneByOne.top);
    EXPECT_EQ(column.width, oneByOne.width);
    EXPECT_EQ(column.height, oneByOne.height);
    EXPECT_EQ(column.values, oneByOne.values);
    // Without "@" the same text lies on its side.
    const CoverageImage sideways = LayOutText(plain, first + second, 100, 10, true);
    EXPECT_NE(sideways.values, column.values);
    // Latin letters turn with the line in either face.
    EXPECT_EQ(LayOutText(vertical, "AB", 100, 10, true).values, LayOutText(plain, "AB", 100, 10, true).values);
}

}  // namespace
