/*
 * Lays out the bar and button of the progress window and passes on clicks and progress values. The
 * bar reads `progress` by reference, so setProgress() stores the value before it asks for a
 * repaint.
 */
#include "UI/Export/ExportProgressDialogContent.h"

namespace Orvantis
{

ExportProgressDialogContent::ExportProgressDialogContent()
{
    cancelButton.setButtonText(juce::translate("Cancel"));
    cancelButton.onClick = [this]
    {
        if (onCancel)
            onCancel();
    };
    addAndMakeVisible(cancelButton);
    addAndMakeVisible(progressBar);
    setSize(400, 200);
}

ExportProgressDialogContent::~ExportProgressDialogContent() = default;

void ExportProgressDialogContent::setProgress(double newProgress)
{
    if (newProgress == progress)
        return;
    progress = newProgress;
    ++numProgressRepaints;
    progressBar.repaint();
}

void ExportProgressDialogContent::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto marginX = juce::roundToInt(0.05 * width), marginY = juce::roundToInt(0.2 * height);
    const auto rowHeight = juce::roundToInt(0.15 * height), buttonWidth = juce::roundToInt(0.225 * width);
    const auto innerWidth = juce::jmax(0, width - 2 * marginX), innerHeight = juce::jmax(0, height - 2 * marginY);
    const auto upper = innerHeight / 2, lower = innerHeight - upper;

    // The space inside the margins is halved, with the bar centred in the upper half and the
    // button in the lower. At 400 x 200 the margins are 20 and 40, which puts the bar at (20, 55),
    // 360 x 30, and the button at (155, 115), 90 x 30.
    progressBar.setBounds(marginX, marginY + upper / 2 - rowHeight / 2, innerWidth, rowHeight);
    cancelButton.setBounds(marginX + innerWidth / 2 - buttonWidth / 2, marginY - rowHeight / 2 + upper + lower / 2,
                           buttonWidth, rowHeight);
}

} // namespace Orvantis
