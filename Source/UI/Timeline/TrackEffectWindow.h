#pragma once

#include <Engine/engine.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The effect window a track header owns and shows: the track's effect rack in a dialog. */
class TrackEffectWindow
{
public:
    virtual ~TrackEffectWindow() = default;

    /** Centres the window around `topLevel`, keeping its size, and brings it to the front. */
    virtual void showCentredAround(juce::Component& topLevel) = 0;
    /** Hides the window (never deletes it). */
    virtual void hide() = 0;
    virtual bool isShowing() const = 0;
};

/** Makes the effect window of an audio track, titled as given; the timeline's owner supplies it.
    Empty: the headers have no effect windows. */
using TrackEffectWindowFactory =
    std::function<std::unique_ptr<TrackEffectWindow>(engine::AudioTrack&, const juce::String& title)>;

} // namespace Orvantis
