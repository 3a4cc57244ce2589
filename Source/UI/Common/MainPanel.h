#pragma once

#include "UI/Edit/EditPanel.h"

namespace Orvantis
{

/** Holds the edit window, which fills it, and a second slot for a panel that the edit window's
    toggle shows and hides. */
class MainPanel : public juce::Component
{
public:
    MainPanel(engine::Engine&, ProjectManager&, DialogService&, IconStore&, MarluneManager&);

    EditPanel& getEditPanel() { return editPanel; }

    /** Fills the second slot; the panel starts hidden. */
    void setSecondChild(std::unique_ptr<juce::Component>);

    void resized() override;

private:
    void toggleSecondChild();

    EditPanel editPanel;
    std::unique_ptr<juce::Component> secondChild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainPanel)
};

} // namespace Orvantis
