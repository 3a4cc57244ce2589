#pragma once

#include "Core/OrvantisDialogWindow.h"
#include "UI/Effects/EffectDialogContent.h"

namespace Orvantis
{

/** The window of one track's effect rack. Closing hides it; hidden, it closes the rack's plug-in
    windows, which then reopen at their default place. */
class EffectDialogWindow : public OrvantisDialogWindow
{
public:
    EffectDialogWindow(const juce::String& title, engine::Track&);
    ~EffectDialogWindow() override;

    void visibilityChanged() override;
    void closeButtonPressed() override { setVisible(false); }

    EffectDialogContent& getContent() const { return *content; }

    static constexpr int contentWidth = 588, contentHeight = 364;

private:
    EffectDialogContent* content = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EffectDialogWindow)
};

} // namespace Orvantis
