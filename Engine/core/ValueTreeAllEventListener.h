#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace engine
{

/** A value-tree listener that funnels every kind of change, of the tree and all its
    descendants, into one call. Subclasses may still override single callbacks.
*/
class ValueTreeAllEventListener : public juce::ValueTree::Listener
{
public:
    virtual void valueTreeChanged() = 0;

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override;
    void valueTreeParentChanged(juce::ValueTree&) override;
    void valueTreeRedirected(juce::ValueTree&) override;
};

} // namespace engine
