#pragma once

#include "UI/Timeline/TrackEffectWindow.h"

namespace Orvantis
{

/** Makes the effect window a track header owns: the track's effect rack in an EffectDialogWindow,
    created hidden. Hand one to the EditComponent as its TrackEffectWindowFactory:

        EditComponent timeline(edit, selection, dialogs, EffectDialogWindowFactory{});

    Message thread only.
*/
class EffectDialogWindowFactory
{
public:
    std::unique_ptr<TrackEffectWindow> operator()(engine::AudioTrack&, const juce::String& title) const;
};

} // namespace Orvantis
