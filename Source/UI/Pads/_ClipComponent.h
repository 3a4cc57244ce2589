#pragma once

#include "UI/Timeline/EditViewState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A clip of the pad wave editor's lane, drawn as a plain rounded block. The lane makes, places
    and deletes it; it takes no mouse input, which the lane handles itself. Message thread only.
*/
class _ClipComponent : public juce::Component
{
public:
    _ClipComponent(EditViewState&, engine::Clip::Ptr);
    ~_ClipComponent() override;

    void paint(juce::Graphics&) override;

    engine::Clip& getClip() const { return *clip; }

protected:
    void paintBlock(juce::Graphics&);

    EditViewState& editViewState;
    engine::Clip::Ptr clip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(_ClipComponent)
};

} // namespace Orvantis
