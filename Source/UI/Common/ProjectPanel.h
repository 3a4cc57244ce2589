#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The start page above the edit window while no project is open. Its owner decides what
    creating and opening a project mean.
*/
class ProjectPanel : public juce::Component
{
public:
    ProjectPanel() = default;

    /** Name, location and whether the new project's tracks get blank names. */
    std::function<void(const juce::String&, const juce::String&, bool)> onCreateProject;
    std::function<void(const juce::File&)> onOpenProject;
    std::function<void(const juce::URL&)> onOpenProjectURL;

    void paint(juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProjectPanel)
};

} // namespace Orvantis
