#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The edit window of the open project. Its owners decide what closing the project, an opened
    edit and toggling the side panel mean.
*/
class EditPanel : public juce::Component
{
public:
    EditPanel() = default;

    std::function<void()> onCloseProject;
    std::function<void(const juce::File&)> onEditOpened;
    std::function<void()> onTogglePanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditPanel)
};

} // namespace Orvantis
