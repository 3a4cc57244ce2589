#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** One row of the recent-projects list, as the project chooser shows it. */
struct RecentProjectInfo
{
    juce::File file;          // the project document
    juce::Time modifiedTime;  // when the document was last saved; the epoch when unknown
    double duration = 0.0;    // length of the project's edit in seconds; 0 until first known
};

} // namespace Orvantis
