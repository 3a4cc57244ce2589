#pragma once

#include "Engine/core/EditTimeRange.h"
#include "Engine/graph/EditSnapshot.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace engine
{

class Engine;

/** Renders a snapshot of an edit into an audio file, block by block, on the calling thread
    (a render thread). The file holds exactly round(length × rate) frames of the chosen time
    range, at the rate truncated to whole hertz, in stereo or folded down to mono as (L + R) / 2,
    without dither or metadata. Whatever stops a render half-way deletes the partial file.
*/
class Renderer
{
public:
    /** What to render and where to; callers may change fields after getRenderParameters(). */
    struct Parameters
    {
        Engine* engine = nullptr;
        Edit* edit = nullptr;
        juce::File destFile;
        /** The engine's WAV format. */
        juce::AudioFormat* audioFormat = nullptr;
        /** 16, 24, or 32 (float). */
        int bitDepthForRender = 24;
        double sampleRateForAudio = 44100.0;
        bool mustRenderInMono = false;
        EditTimeRange time;
        /** Only audio tracks render; empty renders none. */
        juce::Array<Track*> tracksToDo;
        /** When not empty, only these clips sound. */
        juce::Array<Clip*> allowedClips;
        bool usePlugins = true;
        /** The master volume and the edit fades. */
        bool useMasterPlugins = false;
        /** False renders every chosen track whatever its mute and solo. */
        bool honourMuteAndSolo = true;
        /** Accepted and ignored. */
        int category = 0;
    };

    /** The output's frame count and rate for these parameters. */
    static double getOutputSampleRate(const Parameters& p) { return std::floor(p.sampleRateForAudio); }
    static juce::int64 getNumOutputFrames(const Parameters&);

    /** Renders the whole range; `progress` goes from 0 to 1 as frames are written. Answers a
        failure (and leaves no file) for an empty range, a bad rate or depth, a write failure
        or a stop request.
    */
    static juce::Result render(const Parameters&, EditSnapshot::Ptr, Engine&, const std::function<bool()>& shouldStop,
                               std::atomic<float>& progress);

    static constexpr int blockSize = 1024;
};

} // namespace engine
