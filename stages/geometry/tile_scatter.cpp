// Scattered tiles: every tile of the selection, a little enlarged, moves
// part of the way to a random place and is composited over what lies there.

#include <algorithm>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/pixel_runs.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Tile sides the queue word can hold.
constexpr int32_t kLargestScatterTile = 0x7FFF;

// The source pixel over the destination pixel by the source's alpha.
void CompositeOver(const DibPixel& source, DibPixel& destination) {
    if (destination.alpha == 0) {
        destination = source;
        return;
    }
    const int32_t a = source.alpha;
    const int32_t rest = 255 - a;
    destination.blue = static_cast<uint8_t>((source.blue * a + destination.blue * rest) / 255);
    destination.green = static_cast<uint8_t>((source.green * a + destination.green * rest) / 255);
    destination.red = static_cast<uint8_t>((source.red * a + destination.red * rest) / 255);
    destination.alpha = std::max(source.alpha, destination.alpha);
}

}  // namespace

void CFilterEngine::TileScatterStage(int32_t size, int32_t diffusion) {
    if (!running) {
        // Without a tile side there are no tiles and nothing to scatter.
        const int32_t side = std::min(std::max(size, 0), kLargestScatterTile);
        AddStage2(&CFilterEngine::TileScatterStage, side + side * 65536, 0, 0, size, diffusion);
        return;
    }
    if (size < 1 || tileWidth <= 0 || tileHeight <= 0) return;
    const int32_t side = std::min(size, kLargestScatterTile);
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    const int32_t pieceWidth = tileWidth + side / 8;
    const int32_t pieceHeight = tileHeight + side / 8;
    const int32_t rx = (width - pieceWidth) * (StepRandomSeed() % 10001) / 10000;
    const int32_t ry = (height - pieceHeight) * (StepRandomSeed() % 10001) / 10000;
    const int32_t tx = ((rx >= 0 ? diffusion * rx : 0) + tileLeft * (100 - diffusion)) / 100;
    const int32_t ty = ((ry >= 0 ? diffusion * ry : 0) + tileTop * (100 - diffusion)) / 100;
    // Only the part of the destination inside the selection can be written.
    const int32_t columns = std::min(pieceWidth, width - tx);
    const int32_t rows = std::min(pieceHeight, height - ty);
    if (tx < 0 || ty < 0 || columns <= 0 || rows <= 0) return;
    DibPixel* piece = StageTable<DibPixel>(*this, 2 * static_cast<size_t>(columns));
    if (piece == nullptr) return;
    DibPixel* under = piece + columns;
    DibInfo destination = workingImage;
    destination.recordStep = 1;
    DibInfo source = sourceImage;
    source.recordStep = 1;
    for (int32_t row = 0; row < rows; ++row) {
        DibReadPixels(&source, selection.left + tileLeft, selection.top + tileTop + row, DibRunWord(columns, 1),
                      kRunRect, piece);
        DibReadPixels(&destination, selection.left + tx, selection.top + ty + row, DibRunWord(columns, 1), kRunRect,
                      under);
        for (int32_t i = 0; i < columns; ++i) CompositeOver(piece[i], under[i]);
        DibWritePixels(&destination, selection.left + tx, selection.top + ty + row, DibRunWord(columns, 1), kRunRect,
                       under);
    }
}
