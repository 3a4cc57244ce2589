#pragma once

#include "UI/Edit/EditPanel.h"

namespace Orvantis
{

/** Holds the edit window, which fills it. */
class MainPanel : public juce::Component
{
public:
    MainPanel(engine::Engine&, ProjectManager&, DialogService&, IconStore&, MarluneManager&);

    EditPanel& getEditPanel() { return editPanel; }

    void resized() override;

private:
    EditPanel editPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainPanel)
};

} // namespace Orvantis
