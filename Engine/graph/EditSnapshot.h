#pragma once

#include "Engine/core/EditItemID.h"
#include "Engine/core/EditTimeRange.h"
#include "Engine/plugins/Plugin.h"
#include "Engine/stretch/TimeStretcher.h"

namespace engine
{

class Edit;
class Track;
class Clip;

/** An immutable description of what an edit sounds like: per audio track its clips (file,
    time mapping, gain, pan, channel switches, fades, speed), its plug-ins in list order and
    whether it is audible; then the master volume and the edit fades.

    Built on the message thread from the model; after that nobody changes it (its members are
    public for reading only) and it never looks at the model again, so any thread may read it. Live playback and renders both play a snapshot
    through an EditGraph. A snapshot for playback holds the edit's live plug-ins; one for a
    render holds private copies made from their states, which are created and destroyed on the
    message thread (so release the last reference there).
*/
class EditSnapshot : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<EditSnapshot>;

    struct Options
    {
        /** The tracks to play; empty means every audio track. Other kinds of track are skipped. */
        juce::Array<Track*> tracks;
        /** When not empty, only these clips sound. */
        juce::Array<Clip*> allowedClips;
        /** False makes every chosen track audible, whatever its mute and solo. */
        bool honourMuteAndSolo = true;
        /** The tracks' own plug-ins (their volume and pan included). */
        bool usePlugins = true;
        /** The master volume and the edit fades. */
        bool useMasterPlugins = true;
        /** Private plug-in instances made from copies of the states, as renders need. */
        bool usePrivatePluginCopies = false;
    };

    /** Message thread. */
    static Ptr create(Edit&, const Options&);

    /** A time-stretched clip's proxy, for renders that make missing proxies themselves. */
    struct ProxySource
    {
        juce::File source;
        double speedRatio = 1.0;
        TimeStretcher::Mode mode = TimeStretcher::disabled;
    };

    struct ClipSnapshot
    {
        /** What sounds: the source, or the stretched proxy. It may be missing (silence). */
        juce::File file;
        EditTimeRange time;
        /** Timeline seconds into the material at the clip's start. */
        double offset = 0.0;
        /** Source seconds per timeline second when reading `file`: 1 for a proxy. */
        double readSpeed = 1.0;
        float gain = 1.0f;
        float pan = 0.0f;
        bool leftActive = true, rightActive = true;
        double fadeIn = 0.0, fadeOut = 0.0;
        std::optional<ProxySource> proxy;
    };

    struct TrackSnapshot
    {
        EditItemID trackID;
        std::vector<ClipSnapshot> clips;
        /** In list order; a disabled plug-in is skipped when audio runs. */
        juce::ReferenceCountedArray<Plugin> plugins;
        bool audible = true;
    };

    std::vector<TrackSnapshot> tracks;
    /** Null when the master is not used. */
    Plugin::Ptr masterVolume;
    /** The edit fades, and the edit length they end at; 0 without master. */
    double editFadeIn = 0.0, editFadeOut = 0.0, editLength = 0.0;

private:
    EditSnapshot() = default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditSnapshot)
};

} // namespace engine
