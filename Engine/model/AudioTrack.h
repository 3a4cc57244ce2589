#pragma once

#include "Engine/model/ClipTrack.h"

namespace engine
{

class VolumeAndPanPlugin;

/** A track of audio clips ("TRACK"), always with its own volume and pan plug-in. */
class AudioTrack : public ClipTrack
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<AudioTrack>;

    AudioTrack(Edit&, const juce::ValueTree&);
    ~AudioTrack() override;

    /** A new track tree with its volume plug-in. */
    static juce::ValueTree createState(Edit&, const juce::String& name);

    /** Never null. */
    VolumeAndPanPlugin* getVolumePlugin() const;

    /** Not muted, and either no track is soloed or this one is. */
    bool isTrackAudible(bool areAnyTracksSolo) const;

    bool canContainClipType(const juce::Identifier&) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioTrack)
};

} // namespace engine
