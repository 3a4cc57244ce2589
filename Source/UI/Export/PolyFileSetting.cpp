/*
 * Edits the track layout of a poly file and whether it is transferred to the device. A click on
 * Yes or No normally swaps the option's layout with a saved one, announces the change and calls
 * updateParameters, which sets the buttons by the option and the connected model. That method can
 * also change the option: it clears the transfer when no device is connected and takes the layout
 * from the model when the transfer is on. It sets the buttons without notification, so the click
 * handler is not run again.
 */
#include "UI/Export/PolyFileSetting.h"
#include "UI/Export/ExportChoiceLists.h"
#include "UI/Export/ScaledLayout.h"

namespace Orvantis
{

namespace
{
constexpr int transferRadioGroup = 100;
}

PolyFileSetting::PolyFileSetting(ExportOptionUpdateService* optionService, const ExportDialogServices& dialogServices)
    : IInnerComponentBase(optionService), services(dialogServices)
{
    for (auto* child :
         std::initializer_list<juce::Component*>{&playbackLabel, &transferLabel, &formatBox, &yesButton, &noButton})
        addAndMakeVisible(child);

    playbackLabel.setText(juce::translate("For Playback on Marlune"), juce::dontSendNotification);
    transferLabel.setText(juce::translate("Transfer To Marlune?"), juce::dontSendNotification);
    formatBox.setName(juce::translate("Format"));
    cbiPolyFileFormat.fill(formatBox);
    cbiPolyFileFormat.bind(formatBox,
                           [this](ExportOption::PolyFileFormat format)
                           {
                               service->option.polyFileFormat = format;
                               service->notifyOptionUpdated();
                           });

    yesButton.setButtonText(juce::translate("Yes"));
    noButton.setButtonText(juce::translate("No"));
    yesButton.setName("transferToMarluneYes@rectangle@light");
    noButton.setName("transferToMarluneNo@rectangle@light");
    for (auto* button : {&yesButton, &noButton})
    {
        button->setRadioGroupId(transferRadioGroup);
        button->setClickingTogglesState(true);
        button->onClick = [this] { onTransferChoiceChanged(); };
    }

    // Taken before updateParameters, which may replace the option's layout with the device's;
    // otherwise the earlier choice would be lost.
    savedPolyFileFormat = service->option.polyFileFormat;
    updateParameters();
}

PolyFileSetting::~PolyFileSetting() = default;

ExportOption::PolyFileFormat PolyFileSetting::getFormatOfModel(int model)
{
    // Any model other than 1 counts as four-input, -1 for no device included, so callers rule out
    // -1 first.
    return model == 1 ? ExportOption::twoInputModel : ExportOption::fourInputModel;
}

void PolyFileSetting::updateParameters()
{
    const auto shown = service->option;
    const auto model = services.getConnectedModel();

    if (model == -1)
    {
        yesButton.setEnabled(false);
        noButton.setEnabled(false);
        yesButton.setToggleState(false, juce::dontSendNotification);
        noButton.setToggleState(true, juce::dontSendNotification);
        // Notifies just when the transfer was on, so that repeated refreshes without a device stay
        // silent.
        if (shown.playbackOnDevice)
        {
            service->option.playbackOnDevice = false;
            service->notifyOptionUpdated();
        }
    }
    else
    {
        yesButton.setEnabled(true);
        noButton.setEnabled(true);
        yesButton.setToggleState(shown.playbackOnDevice, juce::dontSendNotification);
        noButton.setToggleState(!shown.playbackOnDevice, juce::dontSendNotification);
        if (shown.playbackOnDevice)
        {
            service->option.polyFileFormat = getFormatOfModel(model);
            service->notifyOptionUpdated();
        }
    }

    // While the transfer is on the model decides the layout, so the user cannot pick one.
    formatBox.setEnabled(!yesButton.getToggleState());
    cbiPolyFileFormat.show(formatBox, shown.polyFileFormat);
}

void PolyFileSetting::onTransferChoiceChanged()
{
    const auto yes = yesButton.getToggleState();
    if (!yes && !noButton.getToggleState())
        return; // the call for the button that the radio switch has just turned off

    auto& option = service->option;
    const auto model = services.getConnectedModel();
    // The device can be gone by the time Yes is clicked. The transfer is then refused and the
    // saved layout used, and updateParameters below moves the buttons back to No.
    if (yes && model == -1)
    {
        option.playbackOnDevice = false;
        option.polyFileFormat = savedPolyFileFormat;
    }
    else
    {
        // Read before the saved layout is overwritten, which makes this a swap. With model 1 and a
        // four-input choice, Yes puts twoInputModel in the option and saves fourInputModel; No
        // then puts fourInputModel back.
        const auto newFormat = yes ? getFormatOfModel(model) : savedPolyFileFormat;
        savedPolyFileFormat = option.polyFileFormat;
        option.playbackOnDevice = yes;
        option.polyFileFormat = newFormat;
    }
    service->notifyOptionUpdated();
    updateParameters();
}

void PolyFileSetting::broughtToFront()
{
    service->option.exportType = ExportOption::polyFile;
    service->notifyOptionUpdated();
    // A device may have been connected or removed while another pane was in front, so the buttons
    // are worked out afresh.
    updateParameters();
}

void PolyFileSetting::resized()
{
    const ScaledLayout layout{(float) getWidth() / 504.0f};
    layout.place(playbackLabel, 38, 43, 422, 19);
    layout.place(formatBox, 38, 72, 422, 42);
    layout.place(transferLabel, 38, 144, 144, 19);
    layout.place(yesButton, 38, 176, 90, 42);
    layout.place(noButton, 145, 176, 90, 42);
    layout.setLabelFont(playbackLabel, 19);
    layout.setLabelFont(transferLabel, 19);
}

} // namespace Orvantis
