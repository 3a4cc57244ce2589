#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

namespace Orvantis
{

/** The inside of a ProgressDialog, 400 x 200: a progress bar and, for a cancellable job, "Cancel".

    It can sit in any window. updateProgress() is the one call that may come from a job thread: it
    keeps the value and posts the bar's update to the message thread, once per new value, so a job
    that reports the same value over and over does not flood the message queue.
*/
class ProgressDialogContent : public juce::Component
{
public:
    explicit ProgressDialogContent(bool cancellable);
    ~ProgressDialogContent() override;

    /** Called when "Cancel" is clicked; the dialog routes it to its close button. */
    std::function<void()> onCancelClicked;

    /** Any thread. A value equal to the last one given does nothing; NaN always counts as new. */
    void updateProgress(double newProgress);

    /** The value the bar shows (message thread). */
    double getProgress() const { return progress; }

    juce::TextButton& getCancelButton() { return cancelButton; }
    juce::ProgressBar& getProgressBar() { return progressBar; }

    void resized() override;

private:
    void showLatestProgress();

    double progress = 0.0;
    juce::TextButton cancelButton;
    juce::ProgressBar progressBar{progress};
    const bool cancellable;

    // Written by any thread, copied into `progress` on the message thread.
    std::atomic<double> latestProgress{0.0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgressDialogContent)
};

} // namespace Orvantis
