/*
 * Checks that the status code decides whether a text can be read, and that assignment carries code
 * and text over together.
 */
#include "Export/SyncStatus.h"

#include <gtest/gtest.h>

using namespace Orvantis;

TEST(SyncStatus, TheTextCountsOnlyForAFailure)
{
    SyncStatus status;
    EXPECT_EQ(status.getStatus(), exportIdle);
    for (auto code :
         {exportIdle, exportRendering, exportSecondStage, exportCopying, exportCopied, exportDone, exportCancelled})
    {
        // Text given with these codes reads back empty, so a non-empty text always means failure.
        status.set(code, "stale text");
        EXPECT_EQ(status.getErrorMessage(), "") << code;
    }
    status.set(exportFailed, "Failed to render.");
    EXPECT_EQ(status.getErrorMessage(), "Failed to render.");
}

TEST(SyncStatus, AssignmentTakesOverTheOutcomeOfASubStep)
{
    const SyncStatus subStep(exportFailed, "Video rendering failure: aborted");
    SyncStatus job(exportSecondStage);
    job = subStep;
    EXPECT_EQ(job.getStatus(), exportFailed);
    EXPECT_EQ(job.getErrorMessage(), "Video rendering failure: aborted");
}
