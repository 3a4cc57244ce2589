#pragma once

#include "Engine/files/AudioFile.h"
#include "Engine/model/Clip.h"
#include "Engine/model/SourceFileReference.h"
#include "Engine/stretch/TimeStretcher.h"

namespace engine
{

/** A clip that plays a span of an audio file: its fades, gain, pan, channels and speed.

    Timeline time t plays source time (t - start + offset) * speed. Fades are linear gain ramps;
    when fade in and fade out together exceed the length, both are scaled to fit.
*/
class AudioClipBase : public Clip, private juce::ValueTree::Listener
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<AudioClipBase>;

    AudioClipBase(ClipTrack&, const juce::ValueTree&);
    ~AudioClipBase() override;

    static constexpr float minimumGainDb = -100.0f, maximumGainDb = 24.0f;
    static constexpr double minimumSpeedRatio = 0.1, maximumSpeedRatio = 10.0;

    /** The effective fade lengths. */
    double getFadeIn() const;
    double getFadeOut() const;
    void setFadeIn(double);
    void setFadeOut(double);
    bool getAutoCrossfade() const { return false; }

    /** -100 dB plays silent. */
    float getGainDB() const;
    void setGainDB(float);

    /** -1 to 1, read only. */
    float getPan() const;
    bool isLeftChannelActive() const;
    bool isRightChannelActive() const;

    double getSpeedRatio() const;

    /** Clamped to [0.1, 10]; non-finite or non-positive values are ignored. Only the ratio
        changes: start, length and offset stay.
    */
    void setSpeedRatio(double);

    TimeStretcher::Mode getTimeStretchMode() const;
    void setTimeStretchMode(TimeStretcher::Mode);

    /** The speed differs from 1 and a stretch mode is set. */
    bool usesTimeStretchedProxy() const;

    bool getAutoTempo() const { return false; }
    bool getAutoPitch() const { return false; }
    float getPitchChange() const { return 0.0f; }
    double getLoopLength() const { return 0.0; }

    SourceFileReference getSourceFileReference() const;
    juce::File getCurrentSourceFile() const;
    AudioFile getAudioFile() const;

    /** The file that sounds: the time-stretched proxy when usesTimeStretchedProxy(), else the
        source. A proxy still being made answers valid with its predicted information.
    */
    AudioFile getPlaybackFile() const;
    bool usesSourceFile() const { return true; }
    bool hasAnyTakes() const { return false; }
    bool isShowingTakes() const { return false; }

private:
    /** Asks for the proxy at load and whenever the source, speed or mode changes. */
    void requestProxyIfNeeded() const;
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioClipBase)
};

} // namespace engine
