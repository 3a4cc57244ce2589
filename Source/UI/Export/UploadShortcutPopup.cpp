/*
 * Fills three rows of address editors from the settings and places them in a call-out over a given
 * screen area. Pressing a row's button opens that row's address if it is acceptable, then saves
 * the text of all the rows together.
 */
#include "UI/Export/UploadShortcutPopup.h"
#include "UI/Export/UploadShortcuts.h"

namespace Orvantis
{

namespace
{
constexpr int numRows = 3, popupWidth = 397, popupHeight = 191;
}

UploadShortcutPopup::UploadShortcutPopup(DialogService& dialogService, juce::PropertiesFile& settingsFile)
    : dialogs(dialogService), settings(settingsFile)
{
    const auto urls = UploadShortcuts::load(settings);
    for (int row = 0; row < numRows; ++row)
    {
        auto* editor = urlEditors.add(std::make_unique<juce::TextEditor>());
        // With fewer stored addresses than rows, the remaining editors stay empty.
        if (row < urls.size())
            editor->setText(urls[row], false);
        addAndMakeVisible(editor);

        auto* button = accessButtons.add(std::make_unique<juce::TextButton>(juce::translate("Access")));
        button->onClick = [this, row] { access(row); };
        addAndMakeVisible(button);
    }
    setSize(popupWidth, popupHeight);
}

UploadShortcutPopup::~UploadShortcutPopup() = default;

void UploadShortcutPopup::resized()
{
    for (int row = 0; row < numRows; ++row)
    {
        urlEditors[row]->setBounds(24, 45 + 43 * row, 262, 35);
        accessButtons[row]->setBounds(295, 45 + 43 * row, 77, 35);
    }
}

void UploadShortcutPopup::access(int row)
{
    const auto text = urlEditors[row]->getText();
    // An empty row stops before the save, so a cleared row is stored on the next access from a
    // filled one.
    if (text.isEmpty())
        return;

    // Only what the launcher accepts is handed on; the rows are kept either way.
    if (UploadShortcuts::isAcceptable(text))
        dialogs.openWebAddress(juce::URL(UploadShortcuts::normalise(text)));

    juce::StringArray rows;
    for (auto* editor : urlEditors)
        rows.add(editor->getText());
    UploadShortcuts::save(settings, rows);
}

juce::CallOutBox& UploadShortcutPopup::show(DialogService& dialogs, juce::PropertiesFile& settings,
                                            juce::Rectangle<int> area)
{
    // The band is as high as the popup and centred in the area: a height of 791 gives margins of
    // 300 and a band of 191. An area lower than the popup keeps its full height, since the margin
    // is never negative.
    const auto margin = juce::jmax(0, (area.getHeight() - popupHeight) / 2);
    const auto band = area.withTrimmedTop(margin).withTrimmedBottom(margin);
    auto& box =
        juce::CallOutBox::launchAsynchronously(std::make_unique<UploadShortcutPopup>(dialogs, settings), band, nullptr);
    box.setArrowSize(0.0f);
    // The box was first positioned with its default arrow, so its place is worked out again after
    // the arrow is removed.
    box.updatePosition(band, band);
    return box;
}

} // namespace Orvantis
