#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** What the project's file tree shows: every file but project documents (".vmq", ".edit"), and
    of the folders only "Podcast" and "Sound Pad", at every depth. Names compare with case.
*/
class MyFileFilter : public juce::FileFilter
{
public:
    MyFileFilter() : juce::FileFilter({}) {}

    bool isFileSuitable(const juce::File&) const override;
    bool isDirectorySuitable(const juce::File&) const override;
};

} // namespace Orvantis
