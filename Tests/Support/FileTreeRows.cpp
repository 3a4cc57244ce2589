/*
 * Finds a row by identifier: the root item's own, a slash, then the file's relative path with
 * backslashes turned into forward slashes.
 */
#include "Support/FileTreeRows.h"

namespace halden::test
{

juce::TreeViewItem* findFileTreeRow(juce::TreeView& tree, const juce::File& rootFolder, const juce::File& file)
{
    auto relative = file.getRelativePathFrom(rootFolder).replaceCharacter('\\', '/');
    auto* root = tree.getRootItem();
    return root != nullptr ? tree.findItemFromIdentifierString(root->getItemIdentifierString() + "/" + relative)
                           : nullptr;
}

} // namespace halden::test
