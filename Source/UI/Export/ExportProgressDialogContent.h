#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The export progress dialog's content: a progress bar and "Cancel". */
class ExportProgressDialogContent : public juce::Component
{
public:
    ExportProgressDialogContent();
    ~ExportProgressDialogContent() override;

    void resized() override;

    /** Stores a new value and repaints the bar; the same value again changes nothing. */
    void setProgress(double newProgress);
    double getProgress() const { return progress; }
    int getNumProgressRepaints() const { return numProgressRepaints; }

    std::function<void()> onCancel;
    juce::TextButton cancelButton;

private:
    double progress = 0.0;
    int numProgressRepaints = 0;

public:
    juce::ProgressBar progressBar{progress};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExportProgressDialogContent)
};

} // namespace Orvantis
