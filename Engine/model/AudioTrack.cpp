/*
 * Builds and repairs tracks of audio clips: the constructor adds a volume and pan plug-in to a
 * tree that lacks one, createState puts one in from the start, and mute and solo together decide
 * whether the track is heard.
 */
#include "Engine/model/AudioTrack.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/plugins/VolumeAndPanPlugin.h"

namespace engine
{

AudioTrack::AudioTrack(Edit& e, const juce::ValueTree& v) : ClipTrack(e, v)
{
    if (getVolumePlugin() == nullptr)
    {
        Edit::ScopedRepair repair(edit);
        state.appendChild(VolumeAndPanPlugin::create(edit), nullptr);
    }
}

AudioTrack::~AudioTrack() = default;

juce::ValueTree AudioTrack::createState(Edit& edit, const juce::String& name)
{
    juce::ValueTree v(IDs::TRACK);
    edit.createNewItemID().writeID(v, nullptr);
    v.setProperty(IDs::name, name, nullptr);
    v.appendChild(VolumeAndPanPlugin::create(edit), nullptr);
    return v;
}

VolumeAndPanPlugin* AudioTrack::getVolumePlugin() const
{
    return pluginList.findFirstPluginOfType<VolumeAndPanPlugin>();
}

bool AudioTrack::isTrackAudible(bool areAnyTracksSolo) const
{
    // Mute wins over solo: a track that is both muted and soloed is silent.
    return !isMuted(false) && (!areAnyTracksSolo || isSolo(false));
}

bool AudioTrack::canContainClipType(const juce::Identifier& clipType) const
{
    return clipType == IDs::AUDIOCLIP;
}

} // namespace engine
