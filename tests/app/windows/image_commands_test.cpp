#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "filters/filter_categories.h"
#include "resources/command_ids.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/toolkit_start.h"

namespace {

const std::string kImageData = YEM_TESTDATA_DIR;

class ImageCommands : public testing::Test {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        if (CMainFrame* frame = TheApp().mainFrame) frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        if (ToolkitEnvironment::started) PumpEvents(50);
    }
    CMainFrame& Open(const std::string& file) {
        EXPECT_TRUE(TheApp().StartUp(std::filesystem::path(kImageData + file)));
        PumpEvents(300);
        return *TheApp().mainFrame;
    }
};

TEST_F(ImageCommands, FilterMenuIsEnabledWithAnImageAndRepeatOnlyAfterAFilter) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    for (const FilterCategoryEntry& category : FilterCategories()) {
        EXPECT_TRUE(frame.QueryCommand(category.menuCommand).enabled) << category.code;
    }
    EXPECT_FALSE(frame.QueryCommand(kIdRepeatLastFilter).enabled);
    EXPECT_FALSE(frame.Router().Execute(kIdRepeatLastFilter));
}

}  // namespace
