/*
 * Tests how the export progress dialog follows its job, with a job the test can hold for as long
 * as it likes. The dialog is made modal, the test cancels or lets the job end, and the dialog must
 * then delete itself and call its completion once. The job belongs to the fixture and the pool
 * only borrows it, so teardown has to get it out of the pool before it is destroyed.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/TestEngine.h"
#include "Support/UiHarness.h"

#include "Export/SyncStatus.h"
#include "UI/Export/ExportProgressDialog.h"

#include <gtest/gtest.h>

using namespace halden::test;

namespace
{

/** An export job that runs until the test lets it go, then ends cancelled if it was asked to stop. */
class HeldExportJob : public Orvantis::IExportJobBase
{
public:
    explicit HeldExportJob(engine::Engine& engine) : IExportJobBase("Held", engine)
    {
        setStatus(Orvantis::exportRendering);
    }

    juce::WaitableEvent release;

private:
    float getStageProgress(int32_t) override { return 0.42f; }

    void onRunJob() override
    {
        // Only the release ends this loop; a request to stop does not. That lets a test look at
        // the dialog between the cancel and the job's real end.
        while (!release.wait(10))
        {
        }
        // Read after the release, so a cancel made at any time while the job was held decides the
        // final status.
        setStatus(shouldExit() ? Orvantis::exportCancelled : Orvantis::exportDone);
    }
};

class ExportProgress : public ::testing::Test
{
protected:
    ExportProgress() : harness(anchor) {}

    // The release must come first, or the job would never finish. Removal then waits up to ten
    // seconds without interrupting it, and a job that was never added passes straight through.
    ~ExportProgress() override
    {
        job.release.signal();
        pool().removeJob(&job, false, 10000);
    }

    juce::ThreadPool& pool() { return engine.get().getBackgroundJobManager().pool; }

    /** The dialog as the export handler shows it: made, then made modal by a posted call. */
    juce::Component::SafePointer<Orvantis::ExportProgressDialog> show(std::function<void()> onFinished)
    {
        // Nothing here owns the dialog: it deletes itself, and the returned safe pointer turns
        // null when that happens.
        auto* dialog = new Orvantis::ExportProgressDialog("Exporting...", &job, pool(), std::move(onFinished));
        dialog->enterModalState(true, nullptr, false);
        return dialog;
    }

    DefaultLookAndFeel lookAndFeel;
    TestEngine engine;
    HeldExportJob job{engine.get()};
    juce::Component anchor;
    UiHarness harness;
};

TEST_F(ExportProgress, CancelAsksTheJobToStopAndTheDialogStaysModalUntilItHasStopped)
{
    int finished = 0;
    engine.get().getBackgroundJobManager().addJob(&job, false);
    auto dialog = show([&] { ++finished; });
    // The job reports a float, so the expected value is widened from the same float. A plain
    // double 0.42 would not compare equal.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialog->getContent().getProgress() == (double) 0.42f; }));
    UiHarness::saveSnapshot(*dialog, "exporting");

    harness.click(dialog->getContent().cancelButton);
    EXPECT_TRUE(job.shouldExit());
    EXPECT_FALSE(dialog->getContent().cancelButton.isEnabled()) << "one request is enough";
    // The condition is never true, so this simply runs the loop for 300 ms, long enough for a
    // dialog that closes too early to be noticed.
    UiHarness::waitUntil([] { return false; }, 300);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isCurrentlyModal()) << "nothing may start while the job still runs";
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(dialog->getContent().getNumProgressRepaints(), 1) << "an unchanged progress repaints nothing";

    job.release.signal();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialog == nullptr; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(job.getStatus(), Orvantis::exportCancelled);
}

TEST_F(ExportProgress, EscapeCancelsLikeTheButton)
{
    engine.get().getBackgroundJobManager().addJob(&job, false);
    auto dialog = show({});
    // The key goes to whatever has the focus, so the dialog must have it before Escape is pressed.
    dialog->grabKeyboardFocus();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialog->hasKeyboardFocus(true); }));
    harness.pressKey(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_TRUE(job.shouldExit());
    job.release.signal();
    EXPECT_TRUE(UiHarness::waitUntil([&] { return dialog == nullptr; })) << "an empty completion does not hold it";
}

TEST_F(ExportProgress, AJobThePoolDroppedBeforeItStartedEndsTheDialog)
{
    // Never added to the pool (as when the pool dropped it): it stays in status 1 and never finishes.
    int finished = 0;
    auto dialog = show(
        [&]
        {
            // Counted before the throw, so the test can tell that the completion ran although it
            // did not return normally.
            ++finished;
            throw std::runtime_error("a completion that throws");
        });
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialog == nullptr; })) << "the dialog would hang";
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Orvantis::ExportProgressDialog::hasJobEnded(job, pool()));
}

} // namespace
