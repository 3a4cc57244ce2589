/*
 * Runs the strip below the export settings: it reports the estimated size, passes on the Execute
 * click and keeps a list of upload addresses. The list goes from the settings into the combo box
 * when the component is built; access checks the typed text, opens the address and writes the
 * box's items back. The layout and the visibility of the upload controls are both settled in
 * resized.
 */
#include "UI/Export/CommonControlComponent.h"
#include "UI/Export/ScaledLayout.h"
#include "UI/Export/UploadShortcuts.h"

namespace Orvantis
{

namespace
{
constexpr long long bytesPerMByte = 1048576;
constexpr long long largeExportBytes = 250 * bytesPerMByte;

// The sign is set aside first, or -123 would count as four characters and become "-,123". 1234567
// splits off ",567", then ",234", and leaves "1".
juce::String withThousandsSeparators(long long value)
{
    auto digits = juce::String(value < 0 ? -value : value);
    juce::String grouped;
    while (digits.length() > 3)
    {
        grouped = "," + digits.getLastCharacters(3) + grouped;
        digits = digits.dropLastCharacters(3);
    }
    return (value < 0 ? "-" : "") + digits + grouped;
}
} // namespace

CommonControlComponent::CommonControlComponent(ExportOptionUpdateService* optionService, DialogService& dialogService,
                                               juce::PropertiesFile& settingsFile)
    : IInnerComponentBase(optionService), dialogs(dialogService), settings(settingsFile)
{
    for (auto* child : std::initializer_list<juce::Component*>{&sizeLabel, &executeButton, &uploadShortcutLabel,
                                                               &uploadShortcutBox, &accessButton})
        addAndMakeVisible(child);

    executeButton.setButtonText(juce::translate("Execute"));
    executeButton.setName("btnExecute@default");
    // Tested at the click, so the owner may set the callback after construction or leave it empty.
    executeButton.onClick = [this]
    {
        if (onExecuteClicked)
            onExecuteClicked();
    };

    uploadShortcutLabel.setText(juce::translate("Upload Shortcut"), juce::dontSendNotification);

    uploadShortcutBox.setTextWhenNoChoicesAvailable({});
    uploadShortcutBox.setEditableText(true);
    uploadShortcutBox.onChange = [this] { accessButton.setEnabled(uploadShortcutBox.getText().isNotEmpty()); };
    fillUploadShortcutBox();

    accessButton.setButtonText(juce::translate("Access"));
    accessButton.onClick = [this] { access(); };
}

CommonControlComponent::~CommonControlComponent() = default;

void CommonControlComponent::fillUploadShortcutBox()
{
    const auto addresses = UploadShortcuts::load(settings);
    for (int position = 0; position < addresses.size(); ++position)
        if (addresses[position].isNotEmpty())
            uploadShortcutBox.addItem(addresses[position], position + 1);

    // The id is looked up because the first item's is not 1 when the first saved address is empty.
    // The notification arrives later and lets onChange set accessButton.
    if (uploadShortcutBox.getNumItems() > 0)
        uploadShortcutBox.setSelectedId(uploadShortcutBox.getItemId(0), juce::sendNotificationAsync);
}

void CommonControlComponent::access()
{
    const auto typed = uploadShortcutBox.getText();
    const auto address = UploadShortcuts::normalise(typed);
    if (address.isEmpty() || !UploadShortcuts::isAcceptable(typed))
        return;

    // An address that did not open is not remembered.
    if (!dialogs.openWebAddress(juce::URL(address)))
        return;

    juce::StringArray items;
    for (int index = 0; index < uploadShortcutBox.getNumItems(); ++index)
        items.add(uploadShortcutBox.getItemText(index));
    // The comparison uses the normalised address, so another spelling that normalises to a listed
    // one adds no second item.
    if (!items.contains(address))
    {
        uploadShortcutBox.addItem(address, uploadShortcutBox.getNumItems() + 1);
        items.add(address);
    }
    UploadShortcuts::save(settings, items);
}

juce::String CommonControlComponent::formatEstimatedSize(long long bytes)
{
    const auto megabytes = juce::jmax(0LL, bytes) / bytesPerMByte;
    return juce::translate("File Size") + ": " + withThousandsSeparators(megabytes) + " " + juce::translate("MByte");
}

// The limit is 262,144,000 bytes: one byte less still reads 249 and is grey.
juce::Colour CommonControlComponent::getEstimatedSizeColour(long long bytes)
{
    return bytes < largeExportBytes ? juce::Colour(0xFF6A6A6A) : juce::Colours::red;
}

void CommonControlComponent::updateEstimatedSize(long long bytes)
{
    if (bytes == lastEstimatedSize)
        return;
    lastEstimatedSize = bytes;
    sizeLabel.setText(formatEstimatedSize(bytes), juce::dontSendNotification);
    sizeLabel.setColour(juce::Label::textColourId, getEstimatedSizeColour(bytes));
}

void CommonControlComponent::resized()
{
    // Coordinates are written for a width of 504; a width of 756 gives a factor of 1.5.
    const ScaledLayout layout{(float) getWidth() / 504.0f};
    layout.place(sizeLabel, 38, 10, 160, 17);
    layout.place(executeButton, 353, 0, 107, 36);
    layout.place(uploadShortcutLabel, 38, 54, 293, 20);
    layout.place(uploadShortcutBox, 38, 80, 293, 28);
    layout.place(accessButton, 353, 80, 107, 28);
    layout.setLabelFont(sizeLabel, 17);
    layout.setLabelFont(uploadShortcutLabel, 19);

    // This class reads the export type only here, so a change of type shows once resized runs
    // again.
    const auto forStereoMix = service->option.exportType == ExportOption::stereoMix;
    for (auto* child : std::initializer_list<juce::Component*>{&uploadShortcutLabel, &uploadShortcutBox, &accessButton})
        child->setVisible(forStereoMix);
}

} // namespace Orvantis
