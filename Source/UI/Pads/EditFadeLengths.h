#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

/** The fade-in and fade-out lengths of a whole edit ("fadeIn" and "fadeOut" of its state, in
    seconds, 0 when unset), over which the engine fades the edit's mix. The pad wave editor uses
    them as the fades of the pad's sound. Writes go through the edit's undo manager and only when
    the length changes, so a write that changes nothing is neither an undo step nor a change of
    the edit. Message thread only.
*/
class EditFadeLengths
{
public:
    explicit EditFadeLengths(engine::Edit&);

    double getFadeIn() const { return fadeIn.get(); }
    double getFadeOut() const { return fadeOut.get(); }
    void setFadeIn(double seconds) { write(fadeIn, seconds); }
    void setFadeOut(double seconds) { write(fadeOut, seconds); }

private:
    static void write(juce::CachedValue<double>&, double seconds);

    juce::CachedValue<double> fadeIn, fadeOut;

    JUCE_DECLARE_NON_COPYABLE(EditFadeLengths)
};

} // namespace Orvantis
