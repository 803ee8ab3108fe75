// The filter runner: lists, describes and runs any built filter on an image
// file without a window, and sweeps every built filter over one image (the
// whole-filter benchmark; use a 12-megapixel photograph in a Release build).
//
//   filter_bench list [N]
//   filter_bench describe N I
//   filter_bench queue N I [--set S3=1.15 --set K1=2 --set C1=1]
//   filter_bench run N I in out [--set ...] [--point x,y] [--rect l,t,r,b]
//                [--preview-sizes] [--date Y-M-D] [--repeat k] [--time] [--tick-gaps]
//                [--cancel-after ms] [--passes]
//   filter_bench sweep in outdir [--category N] [--time] [--best-of k] [--table] [--processor-time]
//                [--tick-gaps]
//   filter_bench preview [--repeat k]
//   filter_bench photo out [--ellipse] [--size WxH]
//
// N is a category code 1..8 and I a filter index from 0. Values of --set are
// in user units: S<k> a slider's real value, C<k> a check box (0 or 1), K<k>
// a combo box index. Images are read and written as BMP, PNG or JPEG by
// their extension. Runs use the Apply settings unless --preview-sizes.
// preview times the dialog's preview pipeline for the light filters on a
// synthetic 12-megapixel photograph and a control whose half-size copy holds
// about one megapixel: the fitted copy, the run, the twofold enlargement and
// the conversion for the screen, each the best of k runs (default 5).
// sweep --best-of k runs each filter up to k times while a run stays under
// two seconds and reports the fastest; --table prints one tab-separated row
// per filter (category, index, name, ms, MP/s, queue records, most compose
// steps on one stage, result depth) and writes no images; --processor-time
// times by the processor time of the process, which a busy machine does not
// inflate as it does the wall clock. --tick-gaps adds to each table row the
// longest stretch of the run without a progress tick (processor time of the
// running thread, from the start of the run to its end), the tick it ended
// on, the ticks in all, the longest wait on the wall clock for the next of
// the status row's thirty marks (counted as the row counts them, from the
// begin to the end of the run's report) and how long before the run's last
// tick the row was full (0 when that tick filled it): how long a held Esc
// or a still status row may wait; run --tick-gaps prints the same for one
// run, and run --cancel-after ms asks the run to stop at its first tick
// after ms, as a held Esc would, and prints how long it took to stop. run
// --passes prints each pass of the run with its stage, wall time, bands and
// why it ran on one thread, and the share of the run on one thread
// (bench/pass_table.h).
// photo writes the
// synthetic photograph the benchmarks time (4000 x 3000, or --size), with --ellipse as a 32-bit copy
// whose alpha is a soft ellipse.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/open_failure.h"
#include "app/progress_marks.h"
#include "bench/filter_sheet.h"
#include "bench/pass_table.h"
#include "codecs/bmp_codec.h"
#include "codecs/jpeg_codec.h"
#include "codecs/png_codec.h"
#include "codecs/safe_save.h"
#include "engine/date_source.h"
#include "bench/synthetic_photo.h"
#include "engine/compose_codes.h"
#include "filters/filter_categories.h"
#include "filters/filter_preview.h"
#include "filters/headless_filter.h"
#include "imagelib/packed_dib.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

namespace {

constexpr int32_t kJpegQuality = 90;

int Fail(const std::string& message) {
    std::fprintf(stderr, "filter_bench: %s\n", message.c_str());
    return 1;
}

std::string Extension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

using ImageReader = PackedDib* (*)(const char* path);

// The reader the extension names, or nullptr.
ImageReader ReaderFor(const std::string& path) {
    const std::string extension = Extension(path);
    if (extension == ".bmp" || extension == ".dib") return [](const char* p) { return BmpLoad(p, 0); };
    if (extension == ".png") return [](const char* p) { return PngLoad(p, 0); };
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") {
        return [](const char* p) { return JpegLoad(p, 0, nullptr); };
    }
    return nullptr;
}

// The image at path, or nullptr with why it could not be read in *error:
// the reason the program gives for a file it cannot open.
PackedDib* ReadImage(const std::string& path, std::string* error) {
    const ImageReader reader = ReaderFor(path);
    if (reader == nullptr) {
        *error = path + ": not a BMP, PNG or JPEG file name";
        return nullptr;
    }
    errno = 0;
    PackedDib* image = reader(path.c_str());
    if (image == nullptr) *error = DescribeOpenFailure(path, errno);
    return image;
}

bool WriteImage(const std::string& path, PackedDib* image) {
    const std::string extension = Extension(path);
    if (extension == ".bmp") return BmpSave(path.c_str(), image, 0) == 1;
    if (extension == ".png") return PngSave(path.c_str(), image, kPngAllFilters, false);
    if (extension == ".jpg" || extension == ".jpeg") return JpegSave(path.c_str(), image, kJpegQuality, 0, 0, 0, 0) == 1;
    return false;
}

std::optional<int32_t> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// "a,b,c" into count integers.
bool ParseList(const std::string& text, int32_t count, int32_t* out, char separator = ',') {
    size_t start = 0;
    for (int32_t i = 0; i < count; ++i) {
        const size_t end = i + 1 < count ? text.find(separator, start) : text.size();
        if (end == std::string::npos) return false;
        const std::optional<int32_t> value = ParseInt(text.substr(start, end - start));
        if (!value) return false;
        out[i] = *value;
        start = end + 1;
    }
    return true;
}

// "S3=1.15", "C1=1", "K2=0".
bool ParseOverride(const std::string& text, FilterOverride* out) {
    const size_t equals = text.find('=');
    if (text.size() < 4 || equals == std::string::npos || equals < 2) return false;
    switch (text[0]) {
        case 'S': out->kind = FilterOverride::Kind::kSlider; break;
        case 'C': out->kind = FilterOverride::Kind::kCheckBox; break;
        case 'K': out->kind = FilterOverride::Kind::kComboBox; break;
        default: return false;
    }
    const std::optional<int32_t> number = ParseInt(text.substr(1, equals - 1));
    if (!number || *number < 1) return false;
    out->number = *number;
    char* end = nullptr;
    const std::string value = text.substr(equals + 1);
    out->value = std::strtod(value.c_str(), &end);
    return !value.empty() && *end == '\0';
}

struct Options {
    std::vector<std::string> positional;
    std::vector<FilterOverride> overrides;
    std::optional<std::pair<int32_t, int32_t>> point;
    ImageRect rect;
    bool previewSizes = false;
    bool extremes = false;
    bool time = false;
    int32_t columns = 10;
    int32_t repeat = 1;
    std::optional<int32_t> category;
    std::string error;
    int32_t bestOf = 1;
    bool table = false;
    bool ellipse = false;
    bool processorTime = false;
    bool tickGaps = false;
    bool passes = false;
    int32_t cancelAfterMs = -1;
    int32_t size[2] = {kBenchPhotoWidth, kBenchPhotoHeight};
};

Options ParseOptions(int argc, char** argv, int first) {
    Options options;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--set" && hasValue) {
            FilterOverride change;
            if (!ParseOverride(argv[++i], &change)) options.error = std::string("bad --set ") + argv[i];
            options.overrides.push_back(change);
        } else if (arg == "--point" && hasValue) {
            int32_t xy[2];
            if (!ParseList(argv[++i], 2, xy)) options.error = "bad --point";
            options.point = std::make_pair(xy[0], xy[1]);
        } else if (arg == "--rect" && hasValue) {
            if (!ParseList(argv[++i], 4, &options.rect.left)) options.error = "bad --rect";
        } else if (arg == "--date" && hasValue) {
            int32_t ymd[3];
            if (!ParseList(argv[++i], 3, ymd, '-') || ymd[1] < 1 || ymd[1] > 12 || ymd[2] < 1 || ymd[2] > 31) {
                options.error = "bad --date";
            } else {
                SetFixedDate(CalendarDate{ymd[0], ymd[1], ymd[2]});
            }
        } else if (arg == "--repeat" && hasValue) {
            const std::optional<int32_t> count = ParseInt(argv[++i]);
            if (!count || *count < 1) options.error = "bad --repeat";
            options.repeat = count.value_or(1);
        } else if (arg == "--category" && hasValue) {
            options.category = ParseInt(argv[++i]);
            if (!options.category) options.error = "bad --category";
        } else if (arg == "--columns" && hasValue) {
            const std::optional<int32_t> count = ParseInt(argv[++i]);
            if (!count || *count < 1) options.error = "bad --columns";
            options.columns = count.value_or(10);
        } else if (arg == "--extremes") {
            options.extremes = true;
        } else if (arg == "--preview-sizes") {
            options.previewSizes = true;
        } else if (arg == "--time") {
            options.time = true;
        } else if (arg == "--best-of" && hasValue) {
            const std::optional<int32_t> count = ParseInt(argv[++i]);
            if (!count || *count < 1) options.error = "bad --best-of";
            options.bestOf = count.value_or(1);
        } else if (arg == "--table") {
            options.table = true;
        } else if (arg == "--ellipse") {
            options.ellipse = true;
        } else if (arg == "--size" && hasValue) {
            if (!ParseList(argv[++i], 2, options.size, 'x') || options.size[0] < 1 || options.size[1] < 1) {
                options.error = "bad --size";
            }
        } else if (arg == "--processor-time") {
            options.processorTime = true;
        } else if (arg == "--tick-gaps") {
            options.tickGaps = true;
        } else if (arg == "--passes") {
            options.passes = true;
        } else if (arg == "--cancel-after" && hasValue) {
            const std::optional<int32_t> ms = ParseInt(argv[++i]);
            if (!ms || *ms < 0) options.error = "bad --cancel-after";
            options.cancelAfterMs = ms.value_or(-1);
        } else if (arg.starts_with("--")) {
            options.error = "unknown option " + arg;
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The shortest text that reads back as value.
std::string JsonNumber(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    return error == std::errc() ? std::string(text, end) : "0";
}

const char* KindName(int32_t kind) {
    switch (kind) {
        case kControlCheckBox: return "check";
        case kControlComboBox: return "combo";
        case kControlFilterList: return "list";
        case kControlSlider: return "slider";
    }
    return "unknown";
}

void PrintDescription(const FilterCategoryEntry& entry, int32_t index, const HeadlessFilterResult& result) {
    std::printf("{\n  \"category\": %d,\n  \"title\": %s,\n  \"index\": %d,\n  \"name\": %s,\n  \"dropped\": %d,\n",
                entry.code, JsonString(entry.title).c_str(), index, JsonString(result.filterName).c_str(),
                result.droppedDescriptions);
    std::printf("  \"controls\": [");
    bool first = true;
    for (const FilterControlDesc& d : result.descriptions) {
        if (d.kind == kControlFilterList) continue;
        std::printf("%s\n    {\"kind\": \"%s\", \"text\": %s", first ? "" : ",", KindName(d.kind),
                    JsonString(d.text != nullptr ? d.text : "").c_str());
        first = false;
        if (d.kind == kControlSlider) {
            std::printf(", \"minimum\": %s, \"maximum\": %s, \"default\": %s, \"step\": %s, \"flags\": %u",
                        JsonNumber(d.minimum).c_str(), JsonNumber(d.maximum).c_str(),
                        JsonNumber(d.defaultValue).c_str(), JsonNumber(d.pageStep).c_str(), d.flags);
        } else if (d.kind == kControlCheckBox) {
            std::printf(", \"initial\": %d, \"linkBits\": %u", d.initialState, d.flags);
        } else {
            std::printf(", \"default\": %d", TruncToInt32(d.defaultValue));
        }
        std::printf("}");
    }
    const FilterParams& p = result.defaults;
    std::printf("\n  ],\n  \"defaults\": {\"C\": [%d, %d], \"K\": [%d, %d, %d], \"S\": [", p.checkState1,
                p.checkState2, p.comboIndex1, p.comboIndex2, p.comboIndex3);
    for (int32_t k = 1; k <= kSliderRowCount; ++k) {
        std::printf("%s{\"int\": %d, \"value\": %s}", k > 1 ? ", " : "", p.SliderInt(k),
                    JsonNumber(p.SliderValue(k)).c_str());
    }
    std::printf("]}\n}\n");
}

// The category and filter named by two positional arguments, with a
// message when they name nothing that can run.
const FilterCategoryEntry* ResolveCategory(const std::string& text, std::string* error) {
    const std::optional<int32_t> code = ParseInt(text);
    const FilterCategoryEntry* entry = code ? FindFilterCategory(*code) : nullptr;
    if (entry == nullptr) {
        *error = "no category " + text + " (categories are 1 to 8)";
    } else if (CategoryFunction(entry->code) == nullptr) {
        *error = "category " + text + " (" + entry->functionName + ") is not built";
        entry = nullptr;
    }
    return entry;
}

int List(const Options& options) {
    if (options.positional.empty()) {
        for (const FilterCategoryEntry& entry : FilterCategories()) {
            std::printf("%d  %-28s %-9s %3d filters  %s\n", entry.code, entry.functionName,
                        CategoryFunction(entry.code) != nullptr ? "built" : "not built", entry.filterCount,
                        entry.title);
        }
        return 0;
    }
    std::string error;
    const FilterCategoryEntry* entry = ResolveCategory(options.positional[0], &error);
    if (entry == nullptr) return Fail(error);
    HeadlessFilterRequest request;
    request.code = entry->code;
    const HeadlessFilterResult result = RunFilterHeadless(request);
    for (size_t i = 0; i < result.filterNames.size(); ++i) {
        std::printf("%3zu %s%s\n", i, result.filterNames[i].c_str(),
                    FilterBuilt(entry->code, static_cast<int32_t>(i)) ? "" : "  (not built)");
    }
    return 0;
}

// describe, queue and run share the request.
bool BuildRequest(const Options& options, HeadlessFilterRequest* request, const FilterCategoryEntry** entry,
                  std::string* error) {
    if (options.positional.size() < 2) {
        *error = "a category and a filter index are needed";
        return false;
    }
    *entry = ResolveCategory(options.positional[0], error);
    if (*entry == nullptr) return false;
    const std::optional<int32_t> index = ParseInt(options.positional[1]);
    if (!index) {
        *error = "bad filter index " + options.positional[1];
        return false;
    }
    request->code = (*entry)->code;
    request->index = *index;
    request->overrides = options.overrides;
    request->centrePoint = options.point;
    request->rect = options.rect;
    request->applyRun = options.previewSizes ? 0 : 1;
    return true;
}

int Describe(const Options& options, bool queueOnly) {
    HeadlessFilterRequest request;
    const FilterCategoryEntry* entry = nullptr;
    std::string error;
    if (!BuildRequest(options, &request, &entry, &error)) return Fail(error);
    request.listQueue = queueOnly;
    const HeadlessFilterResult result = RunFilterHeadless(request);
    if (result.status == HeadlessFilterStatus::kNoSuchFilter) {
        return Fail("category " + std::to_string(entry->code) + " has no filter " + std::to_string(request.index));
    }
    if (!queueOnly) {
        PrintDescription(*entry, request.index, result);
        return 0;
    }
    for (const std::string& line : result.queueListing) std::printf("%s\n", line.c_str());
    std::printf("# records %d, most compose steps %d, overflows %d\n", result.queue.records, result.queue.mostComposes,
                result.queue.overflows);
    return result.status == HeadlessFilterStatus::kRefused ? Fail(HeadlessFilterFailureText(result)) : 0;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The longest stretch without a progress event in the runs between Start and
// Finish, in processor time of the calling thread (the one that ticks), and
// the status row those runs grow, on the wall clock.
class TickGapRecorder {
public:
    // A tick this long after Start asks the run to stop, as a held Esc does.
    explicit TickGapRecorder(int32_t cancelAfterMs = -1) : cancelAfterMs_(cancelAfterMs) {}
    void Start() {
        startedAt_ = std::chrono::steady_clock::now();
        last_ = ThreadSeconds();
        longest_ = 0;
        longestMark_ = 0;
        fullEarly_ = 0;
        ticks_ = 0;
        longestAt_ = 0;
        active_ = this;
        ProgressSetCallbacks(
            [](int32_t total) {
                active_->Event();
                active_->BeginRow(total);
            },
            []() -> int32_t {
                active_->Event();
                ++active_->ticks_;
                active_->Step();
                return active_->CancelDue() ? 1 : 0;
            },
            [] {
                active_->Event();
                active_->EndRow();
            });
    }
    void Finish() {
        finishedAt_ = std::chrono::steady_clock::now();
        Event();
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        active_ = nullptr;
    }
    double LongestMs() const { return longest_ * 1000; }
    // From the first tick that asked to stop to Finish, on the wall clock.
    double StopMs() const {
        return cancelledAt_ ? std::chrono::duration<double>(finishedAt_ - *cancelledAt_).count() * 1000 : -1;
    }
    // The longest wall-clock wait for the next of the status row's marks,
    // from the begin of a run's report through its marks to its end.
    double LongestMarkMs() const { return longestMark_ * 1000; }
    // How long before its last tick a run's row was full, the longest of
    // the runs; 0 when every row filled only with its run's last tick.
    double FullEarlyMs() const { return fullEarly_ * 1000; }
    int32_t LongestAt() const { return longestAt_; }
    int32_t Ticks() const { return ticks_; }

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }
    static double Seconds(TimePoint from, TimePoint to) { return std::chrono::duration<double>(to - from).count(); }
    void Event() {
        const double now = ThreadSeconds();
        if (now - last_ > longest_) {
            longest_ = now - last_;
            longestAt_ = ticks_;
        }
        last_ = now;
    }
    // The row as the status bar keeps it (app/progress_marks.h): full at
    // kProgressMarkCount marks, or at one mark a tick for fewer ticks.
    void BeginRow(int32_t total) {
        marks_.Begin(total);
        fullRow_ = std::min(std::max(total, 1), kProgressMarkCount);
        markedAt_ = std::chrono::steady_clock::now();
        fullAt_.reset();
    }
    void Step() {
        const TimePoint now = std::chrono::steady_clock::now();
        lastTickAt_ = now;
        if (!marks_.Step()) return;
        longestMark_ = std::max(longestMark_, Seconds(markedAt_, now));
        markedAt_ = now;
        if (marks_.Shown() >= fullRow_ && !fullAt_) fullAt_ = now;
    }
    void EndRow() {
        const TimePoint now = std::chrono::steady_clock::now();
        longestMark_ = std::max(longestMark_, Seconds(markedAt_, now));
        if (fullAt_) fullEarly_ = std::max(fullEarly_, Seconds(*fullAt_, lastTickAt_));
    }
    bool CancelDue() {
        if (cancelAfterMs_ < 0) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now - startedAt_ < std::chrono::milliseconds(cancelAfterMs_)) return false;
        if (!cancelledAt_) cancelledAt_ = now;
        return true;
    }
    static inline TickGapRecorder* active_ = nullptr;
    int32_t cancelAfterMs_ = -1;
    TimePoint startedAt_{};
    TimePoint finishedAt_{};
    std::optional<TimePoint> cancelledAt_;
    ProgressMarks marks_;
    int32_t fullRow_ = kProgressMarkCount;
    TimePoint markedAt_{};
    std::optional<TimePoint> fullAt_;
    TimePoint lastTickAt_{};
    double longestMark_ = 0;
    double fullEarly_ = 0;
    double last_ = 0;
    double longest_ = 0;
    int32_t ticks_ = 0;
    int32_t longestAt_ = 0;
};

int Run(const Options& options) {
    HeadlessFilterRequest request;
    const FilterCategoryEntry* entry = nullptr;
    std::string error;
    if (!BuildRequest(options, &request, &entry, &error)) return Fail(error);
    if (options.positional.size() < 4) return Fail("run needs an input and an output file");
    const std::string& input = options.positional[2];
    const std::string& output = options.positional[3];
    std::string readError;
    DibPtr image(ReadImage(input, &readError));
    if (image == nullptr) return Fail(readError);
    request.image = image.get();
    HeadlessFilterResult result;
    for (int32_t run = 0; run < options.repeat; ++run) {
        TickGapRecorder gaps(options.cancelAfterMs);
        const bool watched = options.tickGaps || options.cancelAfterMs >= 0;
        PassTable passes;
        if (watched) gaps.Start();
        if (options.passes) passes.Start();
        const auto start = std::chrono::steady_clock::now();
        result = RunFilterHeadless(request);
        const double seconds = Seconds(start);
        if (options.passes) passes.Finish();
        if (watched) gaps.Finish();
        if (options.time) std::printf("run %d: %.3f s\n", run + 1, seconds);
        if (options.passes) passes.Print(seconds);
        if (options.cancelAfterMs >= 0) {
            std::printf("run %d: asked to stop after %d ms, stopped %.1f ms later\n", run + 1, options.cancelAfterMs,
                        gaps.StopMs());
            if (result.status != HeadlessFilterStatus::kDone) return 0;
        }
        if (options.tickGaps) {
            std::printf("run %d: longest gap %.1f ms at tick %d of %d, longest mark wait %.1f ms, "
                        "row full %.1f ms before the last tick\n",
                        run + 1, gaps.LongestMs(), gaps.LongestAt(), gaps.Ticks(), gaps.LongestMarkMs(),
                        gaps.FullEarlyMs());
        }
        if (result.status != HeadlessFilterStatus::kDone) {
            return Fail(HeadlessFilterFailureText(result) + " (category " +
                        std::to_string(entry->code) + ", filter " + std::to_string(request.index) + ")");
        }
    }
    if (!WriteImage(output, result.image.get())) return Fail("cannot write " + output);
    return 0;
}

struct ExtremesOutcome {
    int32_t failures = 0;
    int32_t largestQueue = 0;
};

// The extremes pass of one filter: checks inverted and combos at their last
// entries with the sliders at their defaults, minimums and maximums; one line
// per pass.
ExtremesOutcome RunExtremes(HeadlessFilterRequest request) {
    ExtremesOutcome outcome;
    HeadlessFilterRequest describe = request;
    describe.image = nullptr;
    const HeadlessFilterResult described = RunFilterHeadless(describe);
    if (described.status == HeadlessFilterStatus::kFilterNotBuilt) {
        std::printf("%d %3d %-32s not built\n", request.code, request.index, described.filterName.c_str());
        return outcome;
    }
    static const char* const kPassNames[kExtremePasses] = {"defaults", "minimums", "maximums"};
    DibInfo source{};
    DibGetInfo(request.image, &source);
    for (int32_t pass = 0; pass < kExtremePasses; ++pass) {
        request.overrides = ExtremeOverrides(described.descriptions, pass);
        const HeadlessFilterResult result = RunFilterHeadless(request);
        outcome.largestQueue = std::max(outcome.largestQueue, result.queue.records);
        DibInfo info{};
        const bool made = result.image != nullptr && DibGetInfo(result.image.get(), &info) &&
                          info.width == source.width && info.height == source.height;
        std::printf("%d %3d %-32s extremes %-8s records %2d overflows %d", request.code, request.index,
                    described.filterName.c_str(), kPassNames[pass], result.queue.records, result.queue.overflows);
        if (result.status != HeadlessFilterStatus::kDone || !made) {
            std::printf("  FAILED: %s", HeadlessFilterFailureText(result).c_str());
            ++outcome.failures;
        }
        std::printf("\n");
    }
    return outcome;
}

int Sheet(const Options& options) {
    if (options.positional.size() < 3) return Fail("sheet needs a category, an input and an output PNG");
    const std::optional<int32_t> code = ParseInt(options.positional[0]);
    if (!code) return Fail("bad category " + options.positional[0]);
    std::string readError;
    DibPtr image(ReadImage(options.positional[1], &readError));
    if (image == nullptr) return Fail(readError);
    SheetOptions sheet;
    sheet.code = *code;
    sheet.columns = options.columns;
    sheet.previewSizes = options.previewSizes;
    std::string error;
    if (!WriteContactSheet(sheet, image.get(), options.positional[2], &error)) return Fail(error);
    return 0;
}

// Runs past this take one run only under --best-of.
constexpr double kBestOfLimitSeconds = 2.0;

// A time stamp in seconds: the wall clock, or the processor time of the process.
double Stamp(bool processorTime) {
    if (processorTime) return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string TrimmedName(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first);
}

int Sweep(const Options& options) {
    if (options.positional.size() < 2) return Fail("sweep needs an input file and an output folder");
    std::string readError;
    DibPtr image(ReadImage(options.positional[0], &readError));
    if (image == nullptr) return Fail(readError);
    DibInfo sourceInfo{};
    DibGetInfo(image.get(), &sourceInfo);
    const double megapixels = static_cast<double>(sourceInfo.width) * sourceInfo.height / 1e6;
    if (options.table) {
        std::printf("# %dx%d %d bits\n", sourceInfo.width, sourceInfo.height, sourceInfo.bitCount);
        std::printf("category\tindex\tname\tms\tMP/s\trecords\tcomposes\tdepth%s\n",
                    options.tickGaps ? "\tgap ms\tgap at tick\tticks\tmark wait ms\tfull early ms" : "");
    }
    const std::filesystem::path folder = options.positional[1];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    int32_t failures = 0;
    int32_t largestQueue = 0;
    double total = 0;
    for (const FilterCategoryEntry& entry : FilterCategories()) {
        if (options.category && *options.category != entry.code) continue;
        if (CategoryFunction(entry.code) == nullptr) {
            std::printf("%d %s: not built\n", entry.code, entry.functionName);
            continue;
        }
        HeadlessFilterRequest list;
        list.code = entry.code;
        const int32_t count = static_cast<int32_t>(RunFilterHeadless(list).filterNames.size());
        for (int32_t index = 0; index < count; ++index) {
            HeadlessFilterRequest request;
            request.code = entry.code;
            request.index = index;
            request.image = image.get();
            request.applyRun = options.previewSizes ? 0 : 1;
            if (options.extremes) {
                const ExtremesOutcome extremes = RunExtremes(request);
                failures += extremes.failures;
                largestQueue = std::max(largestQueue, extremes.largestQueue);
                continue;
            }
            TickGapRecorder gaps;
            if (options.tickGaps) gaps.Start();
            const double start = Stamp(options.processorTime);
            const HeadlessFilterResult result = RunFilterHeadless(request);
            double seconds = Stamp(options.processorTime) - start;
            if (options.tickGaps) gaps.Finish();
            if (result.status == HeadlessFilterStatus::kFilterNotBuilt) {
                std::printf("%s%d %3d %-32s not built\n", options.table ? "# " : "", entry.code, index,
                            result.filterName.c_str());
                continue;
            }
            for (int32_t run = 1; run < options.bestOf && seconds < kBestOfLimitSeconds &&
                                  result.status == HeadlessFilterStatus::kDone;
                 ++run) {
                const double again = Stamp(options.processorTime);
                RunFilterHeadless(request);
                seconds = std::min(seconds, Stamp(options.processorTime) - again);
            }
            total += seconds;
            largestQueue = std::max(largestQueue, result.queue.records);
            DibInfo info{};
            const bool made = result.image != nullptr && DibGetInfo(result.image.get(), &info);
            if (options.table) {
                std::printf("%d\t%d\t%s\t%.1f\t%.2f\t%d\t%d\t%d", entry.code, index,
                            TrimmedName(result.filterName).c_str(), seconds * 1000, megapixels / seconds,
                            result.queue.records, result.queue.mostComposes, made ? info.bitCount : 0);
                if (options.tickGaps) {
                    std::printf("\t%.1f\t%d\t%d\t%.1f\t%.1f", gaps.LongestMs(), gaps.LongestAt(), gaps.Ticks(),
                                gaps.LongestMarkMs(), gaps.FullEarlyMs());
                }
                if (result.status != HeadlessFilterStatus::kDone || !made) {
                    std::printf("\tFAILED: %s", HeadlessFilterFailureText(result).c_str());
                    ++failures;
                }
                std::printf("\n");
                std::fflush(stdout);
                continue;
            }
            std::printf("%d %3d %-32s", entry.code, index, result.filterName.c_str());
            if (options.time) std::printf(" %8.3f s", seconds);
            std::printf(" records %2d composes %2d overflows %d", result.queue.records, result.queue.mostComposes,
                        result.queue.overflows);
            if (made) {
                std::printf(" %dx%d %d bits", info.width, info.height, info.bitCount);
                const std::string name = std::to_string(entry.code) + "_" + std::to_string(index) + ".jpg";
                if (!WriteImage((folder / name).string(), result.image.get())) std::printf(" (not written)");
            }
            if (result.status != HeadlessFilterStatus::kDone || !made) {
                std::printf("  FAILED: %s", HeadlessFilterFailureText(result).c_str());
                ++failures;
            }
            std::printf("\n");
        }
    }
    std::printf("# failures %d, largest queue %d records", failures, largestQueue);
    if (options.time) std::printf(", %.3f s in all", total);
    std::printf("\n");
    return failures == 0 ? 0 : 1;
}

// The synthetic photograph; with ellipse a 32-bit copy whose alpha is opaque
// inside an ellipse of 0.7 of the half sides and falls to 0 at the ellipse
// of the half sides.
int Photo(const Options& options) {
    if (options.positional.empty()) return Fail("photo needs an output file");
    DibPtr photo = MakeSyntheticPhoto(options.size[0], options.size[1]);
    if (!photo) return Fail("no memory for the photograph");
    if (options.ellipse) {
        DibPtr copy(DibDuplicate(photo.get(), kDibDupTo32));
        DibInfo info{};
        if (!copy || !DibGetInfo(copy.get(), &info)) return Fail("no memory for the 32-bit copy");
        std::vector<DibPixel> row(static_cast<size_t>(info.width));
        const double halfWidth = info.width / 2.0;
        const double halfHeight = info.height / 2.0;
        for (int32_t y = 0; y < info.height; ++y) {
            DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
            for (int32_t x = 0; x < info.width; ++x) {
                const double dx = (x + 0.5 - halfWidth) / halfWidth;
                const double dy = (y + 0.5 - halfHeight) / halfHeight;
                const double r = std::sqrt(dx * dx + dy * dy);
                const double alpha = r <= 0.7 ? 255.0 : r >= 1.0 ? 0.0 : (1.0 - r) / 0.3 * 255.0;
                row[static_cast<size_t>(x)].alpha = static_cast<uint8_t>(TruncToInt32(alpha));
            }
            DibWritePixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
        }
        photo = std::move(copy);
    }
    if (!WriteImage(options.positional[0], photo.get())) return Fail("cannot write " + options.positional[0]);
    return 0;
}

// A control of this size previews through a 1156 x 867 copy (one megapixel).
constexpr int32_t kBenchPreviewWidth = 2312;
constexpr int32_t kBenchPreviewHeight = 1734;
// A blend mode word of the compose interpreter (multiply).
constexpr int32_t kBenchBlendWord = 15;

int PreviewTimes(const Options& options) {
    DibPtr photo = MakeSyntheticPhoto(options.size[0], options.size[1]);
    if (!photo) return Fail("no memory for the photograph");
    const struct {
        const char* name;
        FilterQueueFunction queue;
    } filters[] = {
        {"tent blur 8", [](CFilterEngine& engine) { engine.TentBlur(8, 0, 0); }},
        {"tent blur 2", [](CFilterEngine& engine) { engine.TentBlur(2, 0, 0); }},
        {"blend compose", [](CFilterEngine& engine) { engine.ComposeLine(kBenchBlendWord, 100, 0); }},
        {"invert compose", [](CFilterEngine& engine) { engine.ComposeLine(kComposeInvert, 100, 0); }},
    };
    FilterController controller;
    std::printf("# preview of %dx%d into %dx%d, best of %d (ms)\n", kBenchPhotoWidth, kBenchPhotoHeight,
                kBenchPreviewWidth, kBenchPreviewHeight, options.repeat);
    std::printf("%-16s %8s %8s %8s %8s %8s\n", "filter", "fit", "run", "enlarge", "convert", "total");
    for (const auto& filter : filters) {
        PreviewTimings best;
        double bestTotal = -1;
        for (int32_t i = 0; i < std::max(options.repeat, 1); ++i) {
            PreviewPicture picture;
            PreviewTimings times;
            if (!ComputePreviewPicture(controller, photo.get(), ImageRect{}, kBenchPreviewWidth, kBenchPreviewHeight,
                                       filter.queue, &picture, &times)) {
                return Fail(std::string("no preview for ") + filter.name);
            }
            const double total = times.fitMs + times.runMs + times.enlargeMs + times.convertMs;
            if (bestTotal < 0 || total < bestTotal) {
                bestTotal = total;
                best = times;
            }
        }
        std::printf("%-16s %8.2f %8.2f %8.2f %8.2f %8.2f\n", filter.name, best.fitMs, best.runMs, best.enlargeMs,
                    best.convertMs, bestTotal);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: filter_bench list [N] | describe N I | queue N I [--set ...] |\n"
                     "       run N I in out [--set S3=1.15 --set K1=2 --set C1=1] [--point x,y] [--rect l,t,r,b]\n"
                     "           [--preview-sizes] [--date Y-M-D] [--repeat k] [--time] [--tick-gaps]\n"
                     "           [--cancel-after ms] [--passes] |\n"
                     "       sweep in outdir [--category N] [--time] [--preview-sizes] [--extremes]\n"
                     "           [--best-of k] [--table] [--processor-time] [--tick-gaps] |\n"
                     "       sheet N in out.png [--preview-sizes] [--columns n] |\n"
                     "       preview [--repeat k] |\n"
                     "       photo out [--ellipse] [--size WxH]\n");
        return 2;
    }
    // A save past the file-size limit fails as any write does.
    IgnoreFileSizeSignal();
    if (WorkBufferAlloc() == nullptr) return Fail("no memory for the work buffer");
    const std::string command = argv[1];
    const Options options = ParseOptions(argc, argv, 2);
    int status = 0;
    if (!options.error.empty()) {
        status = Fail(options.error);
    } else if (command == "list") {
        status = List(options);
    } else if (command == "describe") {
        status = Describe(options, false);
    } else if (command == "queue") {
        status = Describe(options, true);
    } else if (command == "run") {
        status = Run(options);
    } else if (command == "sheet") {
        status = Sheet(options);
    } else if (command == "sweep") {
        status = Sweep(options);
    } else if (command == "preview") {
        Options timed = options;
        if (std::find(argv + 2, argv + argc, std::string("--repeat")) == argv + argc) timed.repeat = 5;
        status = PreviewTimes(timed);
    } else if (command == "photo") {
        status = Photo(options);
    } else {
        status = Fail("unknown command " + command);
    }
    WorkBufferFree();
    return status;
}
