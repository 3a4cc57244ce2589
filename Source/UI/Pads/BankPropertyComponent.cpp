/*
 * Shows a bank's pads as a fixed set of text lines and lets the user clear their sound files. The
 * text is a snapshot: updatePadList copies it from the bank, and the component does not follow
 * later changes by itself. The bank must not be null, as the constructor reads its name at once.
 */
#include "UI/Pads/BankPropertyComponent.h"

#include "Core/AssetUtility.h"

namespace Orvantis
{

BankPropertyComponent::BankPropertyComponent(std::shared_ptr<Bank> bankToShow) : bank(std::move(bankToShow))
{
    bankNameLabel.setFont(juce::Font(20.0f, juce::Font::plain));
    bankNameLabel.setColour(juce::Label::textColourId, juce::Colour(0xff838383));
    bankNameLabel.setJustificationType(juce::Justification::topLeft);
    bankNameLabel.setText(bank->name.get(), juce::dontSendNotification);
    addAndMakeVisible(bankNameLabel);

    deleteButton.setButtonText(juce::translate("Delete"));
    deleteButton.setShowText(false);
    deleteButton.setIcon(getImageFromAssets("Icons/PAD_Delete.png"));
    deleteButton.onClick = [this] { clearSoundFiles(); };
    addAndMakeVisible(deleteButton);

    for (int i = 0; i < PAD_LINES; ++i)
    {
        auto* line = padLabels.add(new juce::Label());
        line->setFont(juce::Font(18.0f, juce::Font::plain));
        // A scale of 1 keeps long file names from being squeezed to fit the line.
        line->setMinimumHorizontalScale(1.0f);
        line->setColour(juce::Label::textColourId, juce::Colour(0xff4d4d4d));
        addAndMakeVisible(line);
    }

    // The labels must all exist by now, since both this call and the layout started by setSize
    // index them.
    updatePadList();
    setSize(WIDTH, HEIGHT);
}

BankPropertyComponent::~BankPropertyComponent() = default;

void BankPropertyComponent::clearSoundFiles()
{
    for (auto& pad : bank->pads)
        pad->filename = juce::String();

    // Nothing here listens to the pads, so the lines are rewritten by hand.
    updatePadList();
}

void BankPropertyComponent::updatePadList()
{
    for (int i = 0; i < PAD_LINES; ++i)
    {
        juce::String text;

        // Lines beyond the bank's last pad become blank. The first pad with kick.wav reads "1 :
        // kick.wav", and without a file it keeps just the number and colon.
        if ((size_t) i < bank->pads.size())
            text = juce::String(i + 1) + " : " + bank->pads[(size_t) i]->filename.get();

        padLabels[i]->setText(text, juce::dontSendNotification);
    }
}

void BankPropertyComponent::resized()
{
    bankNameLabel.setBounds(10, 15, 120, 19);
    deleteButton.setBounds(getWidth() - 11 - 31, getHeight() - 11 - 31, 31, 31);

    // Lines are 20 apart, so the eighth starts at 179 and ends at 197, within the height of 230.
    for (int i = 0; i < PAD_LINES; ++i)
        padLabels[i]->setBounds(10, 39 + 20 * i, getWidth() - 31 - 20, 18);
}

} // namespace Orvantis
