/*
 * Drives CommandRouter through its rules for carrying out a command id. An enable rule is asked at
 * each Execute, an id with no registration is disabled and unhandled, and the first Add of an id
 * is the one kept. A gate can swallow every command while still reporting it handled, and the
 * before-run hook is told only of commands that actually run. The abort-key probe seam and
 * ExecutableFolder are checked alongside.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/abort_key.h"
#include "platform/command_router.h"
#include "platform/executable_folder.h"

namespace {

TEST(CommandRouter, RunsOnlyWhatItsRuleEnables) {
    CommandRouter router;
    int runs = 0;
    bool enabled = false;
    // The rule is asked at Execute time, not at Add: flipping enabled between the two calls
    // changes the outcome.
    router.Add(57643, [&] { ++runs; }, [&] { return CommandState{enabled, false}; });
    EXPECT_FALSE(router.Execute(57643));
    EXPECT_EQ(runs, 0) << "a disabled command is not carried out, whatever sent it";
    enabled = true;
    EXPECT_TRUE(router.Execute(57643));
    EXPECT_EQ(runs, 1);
}

TEST(CommandRouter, UnknownIdsAreDisabledAndUnhandled) {
    CommandRouter router;
    EXPECT_FALSE(router.Has(33394));
    EXPECT_FALSE(router.Query(33394).enabled);
    EXPECT_FALSE(router.Execute(33394));
}

TEST(CommandRouter, WithoutARuleACommandIsAlwaysEnabled) {
    CommandRouter router;
    router.Add(33419, [] {});
    EXPECT_TRUE(router.Query(33419).enabled);
    EXPECT_FALSE(router.Query(33419).checked);
}

TEST(CommandRouter, TheFirstRegistrationOfAnIdWins) {
    CommandRouter router;
    std::string ran;
    router.Add(57601, [&] { ran += "document "; });
    // The second Add of 57601 is ignored, so Execute runs only the first action.
    router.Add(57601, [&] { ran += "application "; });
    router.Execute(57601);
    EXPECT_EQ(ran, "document ");
}

TEST(CommandRouter, AClosedGateSwallowsEveryCommand) {
    CommandRouter router;
    int runs = 0;
    bool slideShowRunning = true;
    router.Add(57643, [&] { ++runs; });
    // The gate is passed the id; returning false swallows it, so Execute still returns true
    // without running the action.
    router.SetGate([&](int32_t) { return !slideShowRunning; });
    EXPECT_TRUE(router.Execute(57643)) << "swallowed counts as handled";
    EXPECT_EQ(runs, 0);
    slideShowRunning = false;
    router.Execute(57643);
    EXPECT_EQ(runs, 1);
}

// The hook hears of a command just before it runs, and of no command that
// does not run.
TEST(CommandRouter, TheBeforeRunHookHearsOfEveryCommandThatRuns) {
    CommandRouter router;
    std::string heard;
    router.Add(57643, [&] { heard += "ran "; });
    router.Add(57644, [] {}, [] { return CommandState{false, false}; });
    router.SetBeforeRun([&](int32_t id) { heard += std::to_string(id) + " "; });
    router.Execute(57643);
    router.Execute(57644);
    // 57644 is disabled and 33394 was never added, so neither reaches the hook. The hook's entry
    // for 57643 comes before that command's own output.
    router.Execute(33394);
    EXPECT_EQ(heard, "57643 ran ");
}

TEST(AbortKey, TheProbeSeamAnswersForTheKeyboard) {
    // With no probe set and no toolkit running, the key reads as up. Setting the probe back to
    // nullptr returns to that answer.
    EXPECT_FALSE(IsAbortKeyDown()) << "no toolkit running: nothing is held";
    SetAbortKeyProbe([] { return true; });
    EXPECT_TRUE(IsAbortKeyDown());
    SetAbortKeyProbe(nullptr);
    EXPECT_FALSE(IsAbortKeyDown());
}

TEST(ExecutableFolder, IsTheFolderOfThisProgram) {
    const std::filesystem::path folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // The test binary is named platform_tests, so it must sit in the returned folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "platform_tests"));
}

}  // namespace
