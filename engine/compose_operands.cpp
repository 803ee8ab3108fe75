#include <cstring>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"

// Fills the operand line from the first operand bit set, in the order
// source, auxiliary 1, auxiliary 2, saved line, mask plane, output line,
// constant colour.
void CFilterEngine::LoadComposeOperand(uint32_t bits, int32_t arg) {
    const size_t bytes = static_cast<size_t>(lineLength) * sizeof(DibPixel);
    if (bits & kComposeFromSource) {
        ReadLineFrom(&sourceImage, operandLine);
    } else if (bits & kComposeFromAux1) {
        ReadLineFrom(&auxImage1, operandLine);
    } else if (bits & kComposeFromAux2) {
        ReadLineFrom(&auxImage2, operandLine);
    } else if (bits & kComposeFromSaved) {
        std::memmove(operandLine, savedLine, bytes);
    } else if (bits & kComposeFromMask) {
        for (int32_t i = 0; i < lineLength; ++i) {
            const uint8_t* m = ComposeMaskByte(*this, i);
            const uint8_t grey = m != nullptr ? *m : 0;
            ComposeSetColour(operandLine[i], grey, grey, grey);
        }
    } else if (bits & kComposeFromOutput) {
        std::memmove(operandLine, outputLine, bytes);
    } else if (bits & kComposeConstant) {
        // Key and inside are fixed so that nothing depends on what the
        // operand line held before.
        DibPixel colour{0, 0, 0, 255, 0, 1};
        if (static_cast<int32_t>(static_cast<uint32_t>(arg) & 0xFFFF0000u) > kComposeColourCodeLimit) {
            ColourCodeToPixel(&colour, arg);
        } else {
            const uint32_t rgb = static_cast<uint32_t>(arg);
            ComposeSetColour(colour, static_cast<int32_t>(rgb & 0xFF), static_cast<int32_t>((rgb >> 8) & 0xFF),
                             static_cast<int32_t>((rgb >> 16) & 0xFF));
        }
        for (int32_t i = 0; i < lineLength; ++i) operandLine[i] = colour;
    }
}
