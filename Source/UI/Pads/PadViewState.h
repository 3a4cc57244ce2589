#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace Orvantis
{

/** The pad page's selection, kept in the pad tree's "PadViewState" child so that it is saved with
    the project. A bank of -1 or a pad of -1 selects nothing. Writes go through the cached values,
    so writing the value already held changes nothing.
*/
class PadViewState
{
public:
    /** Finds or appends (without undo) the "PadViewState" child of the "PADASSIGN" tree. */
    explicit PadViewState(juce::ValueTree padAssignTree);

    static inline const juce::Identifier type{"PadViewState"};

    juce::CachedValue<int> currentBank;
    juce::CachedValue<int> currentPad;
    juce::ValueTree state;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadViewState)
};

} // namespace Orvantis
