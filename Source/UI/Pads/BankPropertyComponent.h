#pragma once

#include "Core/Pad.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include "UI/Common/IconTextButton.h"

namespace Orvantis
{

/** The bank call-out: the bank's name, one line per pad with its sound file, and "Delete", which
    takes the sound file from every pad of the bank.
*/
class BankPropertyComponent : public juce::Component, public juce::Button::Listener
{
public:
    explicit BankPropertyComponent(std::shared_ptr<Bank>);
    ~BankPropertyComponent() override;

    /** Rewrites the pad lines from the bank. */
    void updatePadList();

    void paint(juce::Graphics&) override {}
    void resized() override;
    void buttonClicked(juce::Button*) override {}

    const juce::Label& getPadLine(int index) const { return *padLabels[index]; }
    juce::Button& getDeleteButton() { return deleteButton; }

    static constexpr int WIDTH = 260;
    static constexpr int HEIGHT = 230;
    static constexpr int PAD_LINES = 8;

private:
    void clearSoundFiles();

    std::shared_ptr<Bank> bank;
    juce::Label bankNameLabel;
    juce::OwnedArray<juce::Label> padLabels;
    IconTextButton deleteButton{"delete@rectangle"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BankPropertyComponent)
};

} // namespace Orvantis
