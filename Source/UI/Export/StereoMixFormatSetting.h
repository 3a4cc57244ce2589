#pragma once

#include "UI/Export/ExportChoiceLists.h"
#include "UI/Export/ExportDialogServices.h"
#include "UI/Export/IInnerComponentBase.h"
#include "UI/Export/LoudnessNormalizationSetting.h"

namespace Orvantis
{

/** What the WAV, MP3 and MP4 panes of a stereo mix share: the sample rate, the loudness strip,
    and the format that coming to the front writes into the option. */
class StereoMixFormatSetting : public IInnerComponentBase
{
public:
    ~StereoMixFormatSetting() override;

    void paint(juce::Graphics& g) override { paintExportPaneBackground(*this, g); }
    void broughtToFront() override;

    /** Shows the option without notifying. */
    void updateParameters();

    juce::ComboBox sampleRateBox;
    LoudnessNormalizationSetting loudnessSetting;

protected:
    StereoMixFormatSetting(ExportOptionUpdateService* service, const ExportDialogServices& services,
                           ExportOption::StereoMixFormat format);

    /** The WAV and MP3 layout: the sample rate, `secondBox` under it, then the loudness strip. */
    void layOutTwoBoxes(juce::ComboBox& secondBox);

    /** Shows the pane's own fields. */
    virtual void updateFormatParameters() = 0;

    /** Fills a box, selects the option's value with a later change message (so its handler
        writes back what it shows once the dialog is up), then binds it to the option. */
    template <typename T>
    void setUpBox(juce::ComboBox& box, const juce::String& caption, const ComboBoxItemList<T>& list,
                  T ExportOption::*field)
    {
        box.setName(juce::translate(caption));
        addAndMakeVisible(box);
        list.fill(box);
        list.show(box, service->option.*field, juce::sendNotificationAsync);
        list.bind(box,
                  [this, field](T value)
                  {
                      service->option.*field = value;
                      service->notifyOptionUpdated();
                  });
    }

private:
    const ExportOption::StereoMixFormat format;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoMixFormatSetting)
};

} // namespace Orvantis
