#pragma once
// Installed fonts through fontconfig and FreeType: the list of scalable
// families, the default face, and one face at a cell height that renders
// lines of text as grey anti-aliased coverage.

#include <memory>
#include <string>
#include <vector>

#include "app/text_tool.h"

// Every scalable family fontconfig lists, sorted by name, each once; a
// family that covers Japanese is followed by its vertical face, the same
// name behind kVerticalFaceMark.
std::vector<std::string> ListFontFamilies();

// Marks a vertical face: full-width characters stand upright in vertical text.
constexpr char kVerticalFaceMark = '@';
// The best installed match for a Japanese serif face; empty without fonts.
std::string DefaultFontFamily();

class FontFace : public LineRenderer {
public:
    FontFace();
    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face fontconfig matches for spec's family, weight and slant, at
    // spec's cell height (ascender minus descender); bold and italic are
    // made up when the matched face lacks them. false when no face loads.
    bool Open(const TextFontSpec& spec);
    bool IsOpen() const;
    const TextFontSpec& Spec() const { return spec_; }

    CoverageImage RenderLine(const std::string& utf8Line) override;
    int32_t CellHeight() const override { return spec_.pixelHeight; }
    bool UprightVertical() const override { return upright_; }
    int32_t LineAdvance(const std::string& utf8Line) override;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    TextFontSpec spec_;
    bool synthesiseBold_ = false;
    bool synthesiseItalic_ = false;
    bool upright_ = false;
};
