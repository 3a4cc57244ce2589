/*
 * Forwards each value tree callback to valueTreeChanged(), dropping the details. Calls are made
 * directly and not merged, so three property changes give three calls. A subclass that overrides
 * one callback replaces its forwarding and must call valueTreeChanged() itself if it still wants
 * it.
 */
#include "Engine/core/ValueTreeAllEventListener.h"

namespace engine
{

void ValueTreeAllEventListener::valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) { valueTreeChanged(); }
void ValueTreeAllEventListener::valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) { valueTreeChanged(); }
void ValueTreeAllEventListener::valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) { valueTreeChanged(); }
void ValueTreeAllEventListener::valueTreeChildOrderChanged(juce::ValueTree&, int, int) { valueTreeChanged(); }
void ValueTreeAllEventListener::valueTreeParentChanged(juce::ValueTree&) { valueTreeChanged(); }
void ValueTreeAllEventListener::valueTreeRedirected(juce::ValueTree&) { valueTreeChanged(); }

} // namespace engine
