#pragma once

#include "UI/Timeline/EditViewState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The take being recorded into a track, inside its lane: a translucent red block that grows
    with the play position and, with waveforms on, the live waveform of the take file.
    The lane adds one while the engine records into its track. Message thread only. */
class RecordingClipComponent : public juce::Component, private juce::Timer
{
public:
    RecordingClipComponent(engine::Track::Ptr, EditViewState&);
    ~RecordingClipComponent() override;

    /** Places the block from the punch-in time to the play position, within the view. */
    void updatePosition();
    void paint(juce::Graphics&) override;

    static constexpr int timerMilliseconds = 100;

private:
    void timerCallback() override { updatePosition(); }
    void findRecordingInput();
    void drawWaveform(juce::Graphics&);
    int laneX(double time) const;
    double laneTime(int x) const;
    int getLaneWidth() const;

    engine::Track::Ptr track;
    EditViewState& editViewState;
    engine::RecordingThumbnailManager::Thumbnail::Ptr thumbnail;
    double punchInTime = -1.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RecordingClipComponent)
};

} // namespace Orvantis
