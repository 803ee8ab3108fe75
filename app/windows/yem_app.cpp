#include "app/windows/yem_app.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>

#include "app/open_failure.h"
#include "app/plugin_registration.h"
#include "app/windows/main_frame.h"
#include "app/windows/progress_display.h"
#include "app/windows/yem_view.h"
#include "app/yem_doc.h"
#include "browse/windows/folder_tree_view.h"
#include "browse/windows/image_list_view.h"
#include "codecs/app_services.h"
#include "codecs/open_image.h"
#include "codecs/plugin_manager.h"
#include "codecs/safe_save.h"
#include "filters/filter_dialog.h"
#include "filters/windows/filter_dialog_window.h"
#include "imagelib/packed_dib.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "platform/background_job.h"
#include "platform/dialog_provider.h"
#include "platform/executable_folder.h"
#include "platform/text_convert.h"
#include "platform/want_of_memory.h"
#include "resources/app_strings.h"

namespace {

// How the program names itself on standard error.
constexpr char kProgramName[] = "yemkaro";

PackedDib* LoadForDocument(const char* path) { return LoadImageFile(path, kLoadModeOpen, nullptr); }

std::string SystemTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string() : folder.string();
}

}  // namespace

CYemApp& TheApp() { return *static_cast<CYemApp*>(wxApp::GetInstance()); }

void ShowOutOfMemoryMessage() {
    // The message box needs memory of its own; without it the program goes
    // on untold rather than end over the telling.
    try {
        Dialogs().ShowMessage(kOutOfMemoryText, kAppTitle, MessageButtons::kOk);
    } catch (const std::bad_alloc&) {
    }
}

CYemApp::CYemApp() {
    // Window capture and pointer warping need X11, also under a Wayland
    // desktop; the toolkit reads this when it starts.
    setenv("GDK_BACKEND", "x11", 1);
    // A save past the file-size limit fails and says so; the program goes on.
    IgnoreFileSizeSignal();
    SetAppName(wxString::FromUTF8(kAppTitle));
    WorkBufferAlloc();
    Bind(wxEVT_IDLE, &CYemApp::OnIdleEvent, this);
}

bool CYemApp::OnInit() {
    // One optional file name, no switches of our own.
    std::optional<std::filesystem::path> file;
    if (argc > 1) file = PathFromWx(argv[1]);
    return StartUp(file);
}

bool CYemApp::StartUp(const std::optional<std::filesystem::path>& file) {
    if (WorkBuffer() == nullptr) return false;
    GetAppServices().temporaryFolder = SystemTemporaryFolder();
    pluginFolder = ExecutableFolder();
    SetImageLoader(LoadForDocument);
    // Before the frame makes its document, which keeps them for its filters.
    ProgressSetCallbacks(StatusProgressBegin, StatusProgressStep, StatusProgressEnd);

    auto* frame = new CMainFrame();
    SetTopWindow(frame);
    // The Filter menu's categories open their dialog through this window.
    FilterDialogWindow::Install(frame, theFilterDialog);
    OpenFailure failure = OpenFailure::kNone;
    if (file && !frame->Document().OnOpenDocument(*file, &failure)) {
        const int loadError = failure == OpenFailure::kOutOfMemory ? ENOMEM : 0;
        std::fprintf(stderr, "%s: %s\n", kProgramName, DescribeOpenFailure(*file, loadError).c_str());
        frame->Destroy();
        SetTopWindow(nullptr);
        return false;
    }
    frame->AcceptDroppedFiles();
    frame->Show();
    frame->Update();
    frame->Document().SetPathName(std::filesystem::path(kUntitledName));
    return true;
}

namespace {
// Inside a handler of whatever was thrown: tells the user when it was a
// want of memory (a thread that could not start is one), and whether it was.
bool ToldOfMissingMemory() {
    if (!IsWantOfMemory(std::current_exception())) return false;
    ShowOutOfMemoryMessage();
    return true;
}
}  // namespace

// The toolkit calls this inside its handler of what a window's event
// handler threw.
bool CYemApp::OnExceptionInMainLoop() {
    if (ToldOfMissingMemory()) return true;
    throw;
}

// Queued calls and idle handlers run outside that net: the toolkit lets
// what they throw out of its loop, which ends the program.
void CYemApp::ProcessPendingEvents() {
    try {
        wxApp::ProcessPendingEvents();
    } catch (...) {
        if (!ToldOfMissingMemory()) throw;
    }
}

bool CYemApp::ProcessIdle() {
    try {
        return wxApp::ProcessIdle();
    } catch (...) {
        if (!ToldOfMissingMemory()) throw;
        // No more idle passes asked for: the next event brings one.
        return false;
    }
}

int CYemApp::OnExit() {
    if (releaseTimer_) releaseTimer_->Stop();
    BackgroundJob::EndAllJobs();
    DibReleaseKeptBlocks();
    WorkBufferFree();
    GetPluginManager().UnloadAll();
    return wxApp::OnExit();
}

void CYemApp::ForgetPanes() {
    mainFrame = nullptr;
    treePane = nullptr;
    listPane = nullptr;
    viewPane = nullptr;
    cachedTree_ = nullptr;
    cachedList_ = nullptr;
}

void CYemApp::OnIdleEvent(wxIdleEvent& event) {
    event.Skip();
    if (idle_.Run(false)) event.RequestMore();
    if (DibKeptBlockCount() == 0) return;
    if (!releaseTimer_) {
        releaseTimer_ = std::make_unique<wxTimer>(this);
        Bind(wxEVT_TIMER, &CYemApp::OnReleaseTimer, this, releaseTimer_->GetId());
    }
    releaseTimer_->StartOnce(kReleaseKeptBlocksMs);
}

void CYemApp::OnReleaseTimer(wxTimerEvent&) { DibReleaseKeptBlocks(); }

bool CYemApp::CachePanes() {
    cachedTree_ = treePane;
    cachedList_ = listPane;
    return cachedTree_ != nullptr && cachedList_ != nullptr;
}

int32_t CYemApp::LoadNextPlugin() {
    CPluginManager& manager = GetPluginManager();
    // The folder is settled once, at the first step: setting it again would
    // start the search over and load the same plug-ins twice.
    if (!pluginSearchStarted_) {
        pluginSearchStarted_ = true;
        manager.SetPluginFolder(pluginFolder.string());
    }
    return manager.LoadNextPlugin();
}

void CYemApp::RegisterPlugin(int32_t index) {
    RegisterPluginPatterns(GetPluginManager(), index, cachedList_ != nullptr ? &cachedList_->Extensions() : nullptr,
                           cachedTree_ != nullptr ? &cachedTree_->ArchiveExtensions() : nullptr);
}

// One missing thumbnail of the list's visible items per idle pass. A main
// window made after the last one went brings new panes to cache.
bool CYemApp::BuildNextThumbnail() {
    if (cachedList_ == nullptr) CachePanes();
    return cachedList_ != nullptr && cachedList_->BuildNextThumbnail(-1);
}
