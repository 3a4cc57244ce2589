/*
 * Binds the two selection values to a single child tree that is found or created first; a property
 * missing from that child reads as 0, the first bank and pad.
 */
#include "UI/Pads/PadViewState.h"

namespace Orvantis
{

namespace
{
juce::ValueTree findOrAddViewState(juce::ValueTree padAssignTree)
{
    auto child = padAssignTree.getChildWithName(PadViewState::type);

    if (!child.isValid())
    {
        child = juce::ValueTree(PadViewState::type);
        padAssignTree.appendChild(child, nullptr);
    }

    return child;
}
} // namespace

PadViewState::PadViewState(juce::ValueTree padAssignTree) : state(findOrAddViewState(padAssignTree))
{
    currentBank.referTo(state, "currentBank", nullptr, 0);
    currentPad.referTo(state, "currentPad", nullptr, 0);
}

} // namespace Orvantis
