#include "platform/modal_hook.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include <wx/app.h>
#include <wx/frame.h>

#include "tests/support/failing_allocations.h"
#include "tests/support/toolkit_start.h"

namespace {

class ModalDialogScopeTest : public testing::Test {
protected:
    static void SetUpTestSuite() { started_ = StartToolkit<wxApp>("platform_tests"); }
    static void TearDownTestSuite() {
        if (started_) wxEntryCleanup();
        started_ = false;
    }
    void SetUp() override {
        if (!started_) GTEST_SKIP() << "no display";
    }
    static inline bool started_ = false;
};

// A scope that cannot keep the windows' focus never began: the dialog count
// stays as it was, so the program does not think a dialog is open for good.
TEST_F(ModalDialogScopeTest, AScopeThatCannotKeepTheFocusLeavesNoDialogOpen) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "window");
    frame->Show();
    ASSERT_FALSE(InsideModalWork());
    {
        // Every allocation through operator new fails: the scope's list of
        // kept windows cannot grow.
        const FailingAllocations failing(1, kFailNew);
        EXPECT_THROW(ModalDialogScope open, std::bad_alloc);
        EXPECT_GT(failing.Failures(), 0);
    }
    EXPECT_FALSE(InsideModalWork());
    {
        const ModalDialogScope open;
        EXPECT_TRUE(InsideModalWork());
    }
    EXPECT_FALSE(InsideModalWork());
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

}  // namespace
