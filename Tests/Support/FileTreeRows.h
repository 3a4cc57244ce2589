#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halden::test
{

/** The row of a file tree that shows `file`, a file or folder under the tree's root folder
    `rootFolder`, or null while the tree does not show it. */
juce::TreeViewItem* findFileTreeRow(juce::TreeView&, const juce::File& rootFolder, const juce::File& file);

} // namespace halden::test
