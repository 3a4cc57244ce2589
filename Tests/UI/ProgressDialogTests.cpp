/*
 * Checks a progress dialog on its own and as the window around a background job. The first tests
 * handle a dialog made on the stack; the later ones go through runJob, mostly by way of JobOwner,
 * and the job's result, the closing of the dialog and a failure box arrive through the message
 * loop. The tests therefore poll with runMessageLoopUntil, then let the loop run a little longer
 * where nothing more may happen. Failure boxes go to a scripted dialog service, where the tests
 * read them back.
 */
#include "Core/ProgressDialog.h"
#include "Support/MessageLoop.h"
#include "Support/ScriptedDialogService.h"
#include "Support/StepJob.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Orvantis;
using halden::test::runMessageLoopFor;
using halden::test::runMessageLoopUntil;
using halden::test::ScriptedDialogService;
using halden::test::StepJob;

namespace
{

using ProgressDialogTest = testing::Test;

int numModalComponents()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

// Looks from the front of the modal stack and returns the first component of the asked type, or
// null when none is up.
template <typename ComponentType> ComponentType* findModal()
{
    for (int i = 0; i < numModalComponents(); ++i)
        if (auto* found =
                dynamic_cast<ComponentType*>(juce::ModalComponentManager::getInstance()->getModalComponent(i)))
            return found;

    return nullptr;
}

TEST_F(ProgressDialogTest, LaysOutTheBarAndTheCancelButton)
{
    struct Case
    {
        bool cancellable;
        juce::Rectangle<int> bar;
    };
    // The content is centred in its height of 200: with a button the block runs from 55 to 145
    // (bar 30, gap 30, button 30) and leaves 55 above and below, without one the bar alone leaves
    // 85.
    const Case cases[] = {{true, {20, 55, 360, 30}}, {false, {20, 85, 360, 30}}};

    for (auto& c : cases)
    {
        ProgressDialog dialog("Processing...", {}, c.cancellable);
        auto& content = *dialog.content;

        EXPECT_EQ(content.getBounds().getWidth(), 400);
        EXPECT_EQ(content.getBounds().getHeight(), 200);
        EXPECT_EQ(content.getProgressBar().getBounds(), c.bar);
        EXPECT_TRUE(content.getProgressBar().isVisible());
        EXPECT_EQ(content.getCancelButton().isVisible(), c.cancellable);
        EXPECT_EQ(content.getCancelButton().getButtonText(), "Cancel");

        if (c.cancellable)
        {
            EXPECT_EQ(content.getCancelButton().getBounds(), juce::Rectangle<int>(155, 115, 90, 30));
        }

        EXPECT_EQ(dialog.getTitleBarHeight(), 50);
        EXPECT_FALSE(dialog.isResizable());
        EXPECT_TRUE(dialog.isAlwaysOnTop());
        EXPECT_EQ(dialog.getName(), "Processing...");
    }
}

TEST_F(ProgressDialogTest, OnlyACancellableDialogAnswersCloseEscapeAndCancel)
{
    for (auto cancellable : {false, true})
    {
        int cancels = 0;
        ProgressDialog dialog(
            "Sending to Marlune...", [&cancels] { ++cancels; }, cancellable);

        const std::function<void()> presses[] = {
            [&] { dialog.closeButtonPressed(); },
            [&] { static_cast<juce::Component&>(dialog).keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); },
            [&] { dialog.content->getCancelButton().triggerClick(); },
        };

        int expectedCancels = 0;

        for (auto& press : presses)
        {
            // Each press needs a dialog that is modal again, since a cancellable one leaves the
            // modal state when it answers. The last argument keeps the dialog, which lives on the
            // stack, from being deleted on dismissal.
            dialog.enterModalState(true, nullptr, false);
            press();
            expectedCancels += cancellable ? 1 : 0;
            // A cancellable dialog answers at once; a press that must do nothing gets a moment to show.
            EXPECT_TRUE(runMessageLoopUntil([&] { return cancels == expectedCancels && dialog.isCurrentlyModal() == !cancellable; }));
            runMessageLoopFor(30);
            EXPECT_EQ(cancels, expectedCancels) << cancellable;
            EXPECT_EQ(dialog.isCurrentlyModal(), !cancellable) << cancellable;
            EXPECT_TRUE(dialog.isVisible()) << "the owner closes it, not the press";
            dialog.exitModalState(0);
        }
    }
}

TEST_F(ProgressDialogTest, ProgressFromAJobThreadReachesTheBar)
{
    ProgressDialog dialog("Processing...", {}, false);
    auto* content = dialog.content;

    std::thread job(
        [content]
        {
            // The repeated 0.25 must not keep the later 0.5 from getting through. The thread uses
            // a bare pointer to the content, so it is joined while the dialog still exists.
            for (auto value : {0.25, 0.25, 0.25, 0.5})
                content->updateProgress(value);
        });
    job.join();

    EXPECT_TRUE(runMessageLoopUntil([content] { return content->getProgress() == 0.5; }));
}

/** An owner of one job at a time, as the panels are. */
struct JobOwner
{
    engine::BackgroundJobManager jobs;
    ScriptedDialogService dialogs;
    std::shared_ptr<ProgressableJob> currentJob;
    std::optional<juce::Result> finishedWith;

    // The job is kept in currentJob until the completion clears it. The completion holds a pointer
    // to this owner and runJob is given a pointer to its dialogs, so the owner has to outlive the
    // job. The dialog must already be modal when runJob returns, otherwise the result is null.
    ProgressDialog* start(std::shared_ptr<StepJob> job, bool cancellable)
    {
        currentJob = job;
        ProgressDialog::runJob(
            jobs, currentJob, "Processing...", cancellable, 100,
            [this](const juce::Result& result)
            {
                finishedWith = result;
                currentJob.reset();
            },
            &dialogs);
        return findModal<ProgressDialog>();
    }

    bool waitUntilFinished()
    {
        return runMessageLoopUntil([this] { return finishedWith.has_value(); }, 10000);
    }
};

TEST_F(ProgressDialogTest, ShowsARunningJobAndClosesWhenItFinishes)
{
    JobOwner owner;
    // A safe pointer, as the dialog is deleted when the job ends; it then reads null, and the
    // polling below checks for that before it touches the content.
    juce::Component::SafePointer<ProgressDialog> dialog = owner.start(std::make_shared<StepJob>(20, 25, false), false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_FALSE(dialog->content->getCancelButton().isVisible());

    std::vector<double> shown;
    auto finished = runMessageLoopUntil(
        [&]
        {
            // Records a value only when it differs from the last one, so the count below is a
            // count of visible steps and not of polls.
            if (dialog != nullptr && (shown.empty() || shown.back() != dialog->content->getProgress()))
                shown.push_back(dialog->content->getProgress());

            return owner.finishedWith.has_value();
        },
        10000);

    ASSERT_TRUE(finished);
    EXPECT_TRUE(owner.finishedWith->wasOk());
    EXPECT_GE(shown.size(), 4u) << "the bar advanced in steps";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_DOUBLE_EQ(shown.back(), 1.0);

    EXPECT_TRUE(runMessageLoopUntil([&] { return dialog == nullptr; })) << "closed and deleted with the job";
    runMessageLoopFor(50);
    EXPECT_EQ(numModalComponents(), 0);
    EXPECT_TRUE(owner.dialogs.getShownBoxes().empty()) << "no message for a success";
}

TEST_F(ProgressDialogTest, CancelAsksTheJobToStopAndShowsNoMessage)
{
    JobOwner owner;
    auto job = std::make_shared<StepJob>(1000, 10, true);
    auto* dialog = owner.start(job, true);
    ASSERT_NE(dialog, nullptr);
    // Cancels only once the job is running, so the test covers a job that stops in the middle and
    // not one that was dropped before its start.
    ASSERT_TRUE(runMessageLoopUntil([&] { return job->started.load(); }));

    dialog->content->getCancelButton().triggerClick();
    ASSERT_TRUE(owner.waitUntilFinished());

    EXPECT_TRUE(ProgressableJob::isCanceled(*owner.finishedWith));
    EXPECT_LT(job->getCurrentTaskProgress(), 1.0f);
    EXPECT_TRUE(runMessageLoopUntil([] { return numModalComponents() == 0; }));
    runMessageLoopFor(50);
    EXPECT_EQ(numModalComponents(), 0);
    EXPECT_TRUE(owner.dialogs.getShownBoxes().empty()) << "no message for a cancel";
}

TEST_F(ProgressDialogTest, AFailedJobIsReportedInAWarningBoxOfTheOwnersDialogs)
{
    JobOwner owner;
    owner.start(std::make_shared<StepJob>(2, 5, false, "Could not write to the SD card."), false);
    ASSERT_TRUE(owner.waitUntilFinished());

    // The box may come after the completion has run, so it is waited for separately.
    ASSERT_TRUE(runMessageLoopUntil([&] { return owner.dialogs.getShownBoxes().size() == 1; }));
    const auto& box = owner.dialogs.getShownBoxes().front();
    EXPECT_EQ(box.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE(box.title.isEmpty());
    EXPECT_EQ(box.message, "Could not write to the SD card.");
    EXPECT_EQ(box.buttons, juce::StringArray("OK"));
    EXPECT_EQ(numModalComponents(), 0) << "the dialog has gone and no box of its own is up";
}

TEST_F(ProgressDialogTest, AJobHeldOnlyByItsCompletionIsLetGoAndItsFailureLeftToTheOwner)
{
    engine::BackgroundJobManager jobs;
    auto job = std::make_shared<StepJob>(2, 5, false, "Could not write to the SD card.");
    std::weak_ptr<StepJob> watched = job;
    std::optional<juce::Result> finishedWith;

    // The completion holds a strong reference to the job. Once job.reset() drops the test's own,
    // the weak pointer can expire only if the completion is destroyed after it has run. With no
    // dialog service given, the failure goes to the completion alone and no dialog may stay up.
    ProgressDialog::runJob(
        jobs, job, "Processing...", false, 0,
        [job, &finishedWith](const juce::Result& result) { finishedWith = result; }, nullptr);
    job.reset();

    ASSERT_TRUE(runMessageLoopUntil([&] { return finishedWith.has_value(); }, 10000));
    EXPECT_TRUE(finishedWith->failed());
    EXPECT_TRUE(runMessageLoopUntil([&] { return watched.expired(); })) << "the callbacks let go of the job";
    runMessageLoopFor(50);
    EXPECT_EQ(numModalComponents(), 0) << "the owner shows the failure, if at all";
}

} // namespace
