#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halden::test
{

/** Where the chooser's controls lie in a main window of a given size, measured on the same
    components built in this process: the built program lays them out with the same code and fonts.
    Message thread; the program's assets must lie in the built app folder. */
struct ChooserLayout
{
    juce::Point<int> newProjectButton; // in the main window
    juce::Point<int> firstRow;         // in the main window
    juce::Point<int> nameEditor;       // in the new project form's window

    static ChooserLayout measure(juce::Point<int> windowSize);
};

} // namespace halden::test
