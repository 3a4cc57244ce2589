/*
 * Reads the edit's model once and copies what sounds into plain values. It picks the tracks,
 * describes their allowed clips, gathers plug-in instances and, when asked, adds the master volume
 * and the edit fades. Inaudible tracks stay in the list with their flag cleared, so a graph can
 * still switch them on later.
 */
#include "Engine/graph/EditSnapshot.h"

#include "Engine/hub/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/model/AudioClipBase.h"
#include "Engine/model/AudioTrack.h"
#include "Engine/model/Edit.h"
#include "Engine/model/EditFunctions.h"
#include "Engine/model/StoredValues.h"
#include "Engine/plugins/PluginManager.h"
#include "Engine/plugins/VolumeAndPanPlugin.h"

namespace engine
{

namespace
{
// Answers the live plug-in itself or a new one built from its state. The flush comes first so that
// the copied state holds the plug-in's current settings. The track loop in create() leaves out a
// null result.
Plugin::Ptr instanceFor(Plugin& plugin, bool privateCopy)
{
    if (!privateCopy)
        return &plugin;

    plugin.flushPluginStateToValueTree();
    return plugin.edit.engine.getPluginManager().createPlugin(plugin.edit, plugin.state.createCopy(), false);
}

EditSnapshot::ClipSnapshot describeClip(const AudioClipBase& clip)
{
    EditSnapshot::ClipSnapshot c;
    auto position = clip.getPosition();
    c.file = clip.getPlaybackFile().getFile();
    c.time = position.time;
    c.offset = position.getOffset();
    c.gain = VolumeAndPanPlugin::dbToGain(clip.getGainDB());
    c.pan = clip.getPan();
    c.leftActive = clip.isLeftChannelActive();
    c.rightActive = clip.isRightChannelActive();
    c.fadeIn = clip.getFadeIn();
    c.fadeOut = clip.getFadeOut();

    // A proxy already contains the speed change, so its readSpeed stays 1. Otherwise the source is
    // read faster or slower: a ratio of 2 takes two source seconds per timeline second.
    if (clip.usesTimeStretchedProxy())
        c.proxy = EditSnapshot::ProxySource{clip.getCurrentSourceFile(), clip.getSpeedRatio(), clip.getTimeStretchMode()};
    else
        c.readSpeed = clip.getSpeedRatio();

    return c;
}

juce::Array<AudioTrack*> chosenTracks(Edit& edit, const EditSnapshot::Options& options)
{
    // Only an empty option means every audio track. A list that holds just other kinds of track
    // gives an empty result, and a track listed twice is played once.
    if (options.tracks.isEmpty())
        return getAudioTracks(edit);

    juce::Array<AudioTrack*> tracks;

    for (auto* t : options.tracks)
        if (auto* audioTrack = dynamic_cast<AudioTrack*>(t))
            tracks.addIfNotAlreadyThere(audioTrack);

    return tracks;
}
} // namespace

EditSnapshot::Ptr EditSnapshot::create(Edit& edit, const Options& options)
{
    jassert(juce::MessageManager::existsAndIsCurrentThread());

    juce::ReferenceCountedObjectPtr<EditSnapshot> snapshot(new EditSnapshot());
    auto anySolo = edit.areAnyTracksSolo();

    for (auto* track : chosenTracks(edit, options))
    {
        TrackSnapshot t;
        t.trackID = track->itemID;
        t.audible = !options.honourMuteAndSolo || track->isTrackAudible(anySolo);

        for (auto* clip : track->getClips())
            if (auto* audioClip = dynamic_cast<AudioClipBase*>(clip))
                if (options.allowedClips.isEmpty() || options.allowedClips.contains(clip))
                    t.clips.push_back(describeClip(*audioClip));

        if (options.usePlugins)
            for (auto* plugin : track->pluginList)
                if (auto instance = instanceFor(*plugin, options.usePrivatePluginCopies))
                    t.plugins.add(instance);

        snapshot->tracks.push_back(std::move(t));
    }

    // Without the master, the volume stays null and the fade lengths stay 0, which makes the graph
    // skip both.
    if (options.useMasterPlugins)
    {
        if (auto* master = edit.getMasterVolumePlugin())
            snapshot->masterVolume = instanceFor(*master, options.usePrivatePluginCopies);

        snapshot->editFadeIn = StoredValues::readTime(edit.state[IDs::fadeIn]);
        snapshot->editFadeOut = StoredValues::readTime(edit.state[IDs::fadeOut]);
        snapshot->editLength = edit.getLength();
    }

    return snapshot.get();
}

} // namespace engine
