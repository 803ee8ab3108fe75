#include <algorithm>
#include <cstdint>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"

namespace {

// pct and a of a triple. |value| x 256 is formed in 64 bits and wrapped to
// 32, which is what the 32-bit arithmetic gave, without relying on signed
// overflow for packed values such as 0x00FF0080.
int32_t WrapTo32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

int32_t ComposePixelX(const CFilterEngine& engine, int32_t i) { return engine.lineX + i * engine.stepX; }
int32_t ComposePixelY(const CFilterEngine& engine, int32_t i) { return engine.lineY + i * engine.stepY; }

uint8_t* ComposeMaskByte(const CFilterEngine& engine, int32_t i) {
    if (engine.maskLine == nullptr) return nullptr;
    return engine.maskLine + static_cast<ptrdiff_t>(i) * engine.maskStep;
}

bool ComposeHasWindow(const CFilterEngine& engine) {
    return engine.stageIndex >= 0 && static_cast<size_t>(engine.stageIndex) < engine.stages.size() &&
           engine.stages[static_cast<size_t>(engine.stageIndex)].window != 0;
}

void CFilterEngine::ComposeLine(int32_t flags, int32_t value, int32_t arg) {
    if (!running) {
        QueueCompose(flags, value, arg);
        return;
    }
    if (lineLength <= 0 || outputLine == nullptr || operandLine == nullptr || scratchLine == nullptr ||
        savedLine == nullptr) {
        return;
    }
    const uint32_t bits = static_cast<uint32_t>(flags);
    const int32_t op = static_cast<int32_t>(bits & kComposeOpMask);
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;

    DibPixel* b = inputLine;
    if (bits & kComposeLoadBits) {
        // Without a centre point the centre-colour mix does nothing, so it
        // loads nothing either; B is then the operand line as it stands.
        if (op != kComposeCentreColourMix || centreSet != 0) LoadComposeOperand(bits, arg);
        b = operandLine;
    } else if (bits & kComposeOperandAsIs) {
        b = operandLine;
    }
    DibPixel* a = outputLine;
    if (bits & kComposeSwap) std::swap(a, b);
    DibPixel* d = outputLine;
    if (bits & kComposeScratchBits) {
        d = scratchLine;
    } else if (bits & kComposeToSaved) {
        d = savedLine;
    }

    ComposeTripleState& state = composeStates[std::clamp(composeSlot, 0, kComposeStateSlots - 1)];
    const int32_t amount = WrapTo32(magnitude * 256) / 100;
    ComposeCall call{*this,
                     state,
                     a,
                     b,
                     d,
                     lineLength,
                     flags,
                     value,
                     arg,
                     op,
                     (bits & kComposeAlphaPass) ? 100 : WrapTo32(magnitude),
                     amount,
                     256 - amount,
                     firstLine != 0 || state.builtStage != stageIndex || state.builtOp != op};
    RunComposeOp(call);
    state.builtStage = stageIndex;
    state.builtOp = op;
    ComposeAfterEffects(call);
}

// Queue mode: the triple joins the last queued stage, which must write its
// output back; otherwise a LoadLine stage is queued for it first.
void CFilterEngine::QueueCompose(int32_t flags, int32_t value, int32_t arg) {
    const int32_t last = std::max(stageCount, 1) - 1;
    if (stageCount == 0 || !StageRecord(last).writeBack) LoadLine();
    FilterStage& record = StageRecord(std::max(stageCount, 1) - 1);
    int32_t slot = -1;
    for (int32_t k = 0; k < kComposeTriples; ++k) {
        if (record.compose[k][0] == 0) {
            AddPostOp(kPostOpCompose);
            slot = k;
            break;
        }
    }
    if (slot < 0) {
        // A seventeenth triple replaces the sixteenth, and the run is refused.
        ++queueOverflows;
        slot = kComposeTriples - 1;
    }
    record.compose[slot][0] = flags;
    record.compose[slot][1] = value;
    record.compose[slot][2] = arg;
}
