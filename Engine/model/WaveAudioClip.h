#pragma once

#include "Engine/model/AudioClipBase.h"

namespace engine
{

/** A clip of a wave (or any readable audio) file: "AUDIOCLIP". */
class WaveAudioClip : public AudioClipBase
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<WaveAudioClip>;

    WaveAudioClip(ClipTrack&, const juce::ValueTree&);
    ~WaveAudioClip() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WaveAudioClip)
};

} // namespace engine
