/*
 * Shows a job's progress and passes on clicks on "Cancel". Reports from any thread land in an
 * atomic, and a posted call copies the newest one into the plain double that the bar reads.
 */
#include "Core/ProgressDialogContent.h"

namespace Orvantis
{

ProgressDialogContent::ProgressDialogContent(bool isCancellable)
    : cancelButton(juce::translate("Cancel")), cancellable(isCancellable)
{
    cancelButton.onClick = [this]
    {
        if (onCancelClicked)
            onCancelClicked();
    };

    addAndMakeVisible(progressBar);

    if (cancellable)
        addAndMakeVisible(cancelButton);

    // Comes last because the size change triggers resized(), which lays out the children.
    setSize(400, 200);
}

ProgressDialogContent::~ProgressDialogContent() = default;

void ProgressDialogContent::updateProgress(double newProgress)
{
    auto previous = latestProgress.exchange(newProgress);

    if (previous == newProgress)
        return;

    // The content may be gone by the time the message thread gets to it.
    juce::MessageManager::callAsync(
        [safeThis = juce::Component::SafePointer<ProgressDialogContent>(this)]
        {
            if (safeThis != nullptr)
                safeThis->showLatestProgress();
        });
}

void ProgressDialogContent::showLatestProgress()
{
    // Takes the newest value, not the one that caused the post: if 0.2 and 0.3 arrive before this
    // runs, both calls show 0.3.
    progress = latestProgress.load();
    progressBar.repaint();
}

void ProgressDialogContent::resized()
{
    auto width = getWidth();
    auto height = getHeight();
    // At 400 x 200 the area is 360 x 120. With "Cancel" it splits into halves of 60, holding a bar
    // of 360 x 30 and a button of 90 x 30.
    auto area = getLocalBounds().reduced((int) (0.05 * width), (int) (0.2 * height));
    auto topPart = cancellable ? area.removeFromTop(area.getHeight() / 2) : area;

    auto barHeight = (int) (0.15 * height);
    progressBar.setBounds(topPart.withSizeKeepingCentre(topPart.getWidth(), barHeight));
    cancelButton.setBounds(area.withSizeKeepingCentre((int) (0.225 * width), barHeight));
}

} // namespace Orvantis
