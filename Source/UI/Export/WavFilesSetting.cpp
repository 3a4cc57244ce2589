/*
 * Edits the sample rate and bit depth of the shared export option for a one-file-per-track export.
 * A choice in either box is written to the option and then announced through the service, while
 * updateParameters copies the option back into the boxes.
 */
#include "UI/Export/WavFilesSetting.h"
#include "UI/Export/ExportChoiceLists.h"
#include "UI/Export/ScaledLayout.h"

namespace Orvantis
{

WavFilesSetting::WavFilesSetting(ExportOptionUpdateService* optionService) : IInnerComponentBase(optionService)
{
    for (auto* child : std::initializer_list<juce::Component*>{&descriptionLabel, &sampleRateBox, &bitDepthBox})
        addAndMakeVisible(child);

    descriptionLabel.setText(juce::translate("Each track is output as a wav file."), juce::dontSendNotification);
    sampleRateBox.setName(juce::translate("Sample Rate"));
    bitDepthBox.setName(juce::translate("Bit Depth"));
    cbiSampleRate.fill(sampleRateBox);
    cbiBitDepth.fill(bitDepthBox);
    cbiSampleRate.bind(sampleRateBox,
                       [this](double rate)
                       {
                           // The option is changed before the notification, so listeners that read
                           // it see the new rate.
                           service->option.sampleRate = rate;
                           service->notifyOptionUpdated();
                       });
    cbiBitDepth.bind(bitDepthBox,
                     [this](int depth)
                     {
                         service->option.bitDepth = depth;
                         service->notifyOptionUpdated();
                     });
    updateParameters();
}

WavFilesSetting::~WavFilesSetting() = default;

void WavFilesSetting::updateParameters()
{
    cbiSampleRate.show(sampleRateBox, service->option.sampleRate);
    cbiBitDepth.show(bitDepthBox, service->option.bitDepth);
}

void WavFilesSetting::broughtToFront()
{
    // Coming to the front is what selects this export kind, so the dialog can lay out its strip
    // for it afterwards.
    service->option.exportType = ExportOption::wavFiles;
    service->notifyOptionUpdated();
    // Other panes edit the same option, so the boxes may be out of date by now.
    updateParameters();
}

void WavFilesSetting::resized()
{
    // 504 is the pane's design width, the dialog's 654 less 150 for the tabs; the coordinates
    // below are for that width.
    const ScaledLayout layout{(float) getWidth() / 504.0f};
    layout.place(descriptionLabel, 38, 42, 422, 19);
    layout.place(sampleRateBox, 38, 70, 422, 42);
    layout.place(bitDepthBox, 38, 125, 422, 42);
    layout.setLabelFont(descriptionLabel, 19);
}

} // namespace Orvantis
