#pragma once
// The bands of a threaded pass.
//
// A pass's window always reads lines the pass has not yet written: line
// counter + 8 is read on line `counter`, after lines up to counter - 1 went
// back. When the lines are split into bands run side by side, a band's
// window would also reach into its neighbours' lines, which they may have
// written by then. So before the pass starts, every band's engine reads the
// lines its window takes from beyond its own: the lines of the window on its
// first line that lie outside the band, and line counter + 8 on each of its
// last eight lines. Everything else a band reads lies in its own lines
// ahead of it. A stage that also reads lines across beyond its window (its
// reach) gets the lines of the other bands within that reach copied the
// same way.

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/engine_constants.h"
#include "imagelib/packed_dib.h"

class CFilterEngine;
struct FilterStage;

// An allocator whose resize leaves new elements unwritten. The caller sizes
// every band's copies on its own heap, and each band's thread clears and
// fills its own: the first touch of fresh pages costs a fault each on our
// machines, and so those faults are taken side by side, not one after
// another on the caller.
template <class T>
struct UnwrittenAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnwrittenAllocator<U>;
    };
    UnwrittenAllocator() = default;
    template <class U>
    explicit UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using BandCopyLines = std::vector<DibPixel, UnwrittenAllocator<DibPixel>>;

struct PassBand {
    int32_t first = 0;       // first line counter
    int32_t end = 0;         // one past the last
    int32_t tailStart = 0;   // from this line on, line counter + 8 lies beyond the band
    int32_t records = 0;     // records of one window line
    // The window pre-transform writes each line's key byte; otherwise a copy
    // leaves the ring's key bytes as they are, as a read does.
    bool keys = false;
    // The pass is split across engines that share the caller's run block.
    bool sharesRunBlock = false;
    // The copies, each of `records` records: first the window lines of the
    // band's first line that lie outside the band (headSlot[k] is the slot
    // of window line k, -1 for a line of the band's own, read where it
    // lies), then line counter + 8 of each line from tailStart on.
    BandCopyLines edges;
    int32_t headSlot[kWindowLines] = {};
    int32_t headLines = 0;

    // A stage that reads lines across beyond its window (FilterStage::reach)
    // gets the lines of the other bands within its reach as they were before
    // the pass: lines reachFirst .. first - 1, then end .. reachEnd - 1, each
    // of lineRecords records, with what the read returned.
    int32_t reachFirst = 0;
    int32_t reachEnd = 0;
    int32_t lineRecords = 0;
    BandCopyLines reachLines;
    std::vector<int32_t> reachReads;

    // Where the copies lie: window line k of the first line (headSlot[k] >=
    // 0), line counter + 8 of line counter >= tailStart, and the pass line
    // of reach slot `slot`.
    size_t HeadOffset(int32_t k) const { return static_cast<size_t>(headSlot[k]) * static_cast<size_t>(records); }
    size_t TailOffset(int32_t counter) const {
        return static_cast<size_t>(headLines + counter - tailStart) * static_cast<size_t>(records);
    }
    int32_t ReachSlotLine(int32_t slot) const {
        const int32_t before = first - reachFirst;
        return slot < before ? reachFirst + slot : end + slot - before;
    }

    // The copy of pass line `counter` and its read's result, or nullptr when
    // the band reads the line itself.
    const DibPixel* ReachLine(int32_t counter, int32_t* read) const {
        if (reachReads.empty() || counter < reachFirst || counter >= reachEnd || (counter >= first && counter < end)) {
            return nullptr;
        }
        const int32_t slot = counter < first ? counter - reachFirst : first - reachFirst + counter - end;
        *read = reachReads[static_cast<size_t>(slot)];
        return reachLines.data() + static_cast<size_t>(slot) * static_cast<size_t>(lineRecords);
    }

    // The copy of window line k on line counter, or nullptr when the band
    // reads it itself.
    const DibPixel* EdgeLine(int32_t counter, int32_t k) const {
        if (edges.empty()) return nullptr;
        if (counter == first) return headSlot[k] < 0 ? nullptr : edges.data() + HeadOffset(k);
        if (k == kWindowLines - 1 && counter >= tailStart) return edges.data() + TailOffset(counter);
        return nullptr;
    }
};

// Copies window records as a read would leave them: every byte a read
// writes, the key byte only when the reads write it.
inline void CopyWindowRecords(DibPixel* to, const DibPixel* from, int32_t records, bool keys) {
    for (int32_t i = 0; i < records; ++i) {
        const uint8_t key = to[i].key;
        to[i] = from[i];
        if (!keys) to[i].key = key;
    }
}

// Whether the compose triple (flags, value, arg) works on each line from
// that line alone: its operands, its destination and the state it keeps
// between lines (see compose_dispatch.cpp for the reasons).
bool ComposeTripleIsLineLocal(const int32_t* triple);
// Whether the first `count` triples of a stage, run in order on each line,
// work on each line from that line alone: as each triple alone, but for
// one that reads the saved line or the operand line after an earlier triple
// refilled it on the same line (the saved line's colours alone, when no
// triple writes its other bytes), one that reads the saved line no triple
// of the stage writes, one that sets every colour of a scratch destination
// whose bits (kComposeToMask, ...) are all in colourOnly, the destinations
// that take D's colour alone (CFilterEngine::ColourOnlyScratch), and pass
// differences whose range one triple records while another records or
// stretches by it.
bool ComposeTriplesAreLineLocal(const int32_t (*triples)[3], int32_t count, uint32_t colourOnly);
// Why those triples are not line-local ("saved line", "grid lines", ...),
// with the index of the first triple that is not in *at; nullptr when they are.
const char* ComposeTriplesAcrossLines(const int32_t (*triples)[3], int32_t count, uint32_t colourOnly, int32_t* at);
// Before the bands of a pass whose triples record the range of the pass
// differences: what their first line of the pass would make that the bands
// share (the cells).
void ComposeSetUpBands(CFilterEngine& engine, const int32_t (*triples)[3], int32_t count);
// After the bands: what band gathered of the pass joins into (the range).
void ComposeMergeBand(CFilterEngine& into, const CFilterEngine& band, const int32_t (*triples)[3], int32_t count);
// Whether any of the first `count` triples writes auxiliary image `image`.
bool ComposeTriplesWriteAux(const int32_t (*triples)[3], int32_t count, int32_t image);
// Whether any of the first `count` triples writes the mask plane.
bool ComposeTriplesWriteMask(const int32_t (*triples)[3], int32_t count);

// Why a pass runs on one thread (see CFilterEngine::PassBands).
enum class PassPinKind : int32_t {
    kTileMode,
    kOneLine,
    kNotMarked,        // the stage is not marked line-local
    kPostOperation,    // a post-operation other than compose or a colour chain
    kColourChain,      // code: the chain step that is not line-local
    kComposeTriples,   // code: the compose code of the first triple that is not
    kMaskAcross,       // the stage reads the mask plane across lines, which the pass writes
    kAuxAcross,        // code: the auxiliary image read across lines, written or missing
    kColumnPass,       // columns sharing bytes of the image
    kWindowKeys,       // the stage reads window keys that its window's reads do not write
};
constexpr int32_t kPassPinKinds = 11;
const char* PassPinName(PassPinKind kind);

struct PassPin {
    PassPinKind kind = PassPinKind::kNotMarked;
    int32_t code = 0;
    const char* why = "";   // the detail, for chains and triples
};

// Every reason found for one pass, in the order above; none when the pass
// may run in bands.
struct PassPins {
    int32_t count = 0;
    PassPin pins[kPassPinKinds];
    void Add(PassPinKind kind, int32_t code = 0, const char* why = "") {
        if (count < kPassPinKinds) pins[count++] = PassPin{kind, code, why};
    }
};

// Told of every pass of every run when set (a benchmark's observer): the
// stage record, the bands it ran in, why it ran on one thread and its wall
// time. Not for the windowed program.
struct PassReport {
    int32_t stageIndex = 0;
    int32_t bands = 1;
    PassPins pins;
    double seconds = 0;
};
using PassObserver = void (*)(const CFilterEngine& engine, const FilterStage& stage, const PassReport& report);
void SetPassObserver(PassObserver observer);

// What the bands of one pass share: the lines done, for the progress bar the
// caller moves, and the cancel request, which every band checks per line.
struct PassBandShared {
    std::atomic<int32_t> done{0};
    std::atomic<bool> cancel{false};
    int32_t ticked = 0;   // the caller's count of lines reported
};
