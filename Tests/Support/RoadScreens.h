#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halden::test
{

/** The screenshots of one road, numbered in the order taken, under build/screens/<road>/, so a
    person can page through what the user saw at each step. A shot shows every window on the
    desktop (dialogs and menus over the main window) as the framework paints it.
*/
class RoadScreens
{
public:
    /** Empties the road's folder of an earlier run's shots. */
    explicit RoadScreens(const juce::String& road);

    /** Saves the desktop now as "<nn>-<step>.png" and answers the file. */
    juce::File take(const juce::String& step);
    /** Saves a picture taken otherwise (another process's screen) the same way. */
    juce::File save(const juce::Image& picture, const juce::String& step);

    /** The desktop's windows painted where they stand, back to front. */
    static juce::Image paintDesktop();

    juce::File getFolder() const { return folder; }

private:
    juce::File folder;
    int taken = 0;
};

} // namespace halden::test
