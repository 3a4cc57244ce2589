#pragma once

#include "../EditTestFixture.h"
#include "Support/SignalFiles.h"

namespace halden::test
{

/** What a finished render job told its listener, and what it wrote. */
struct RenderOutcome
{
    bool finished = false, completedOk = false;
    int finishedCalls = 0;
    DecodedAudio audio;
};

/** Counts the callbacks of one render job. */
struct RecordingListener : engine::RenderManager::Job::Listener
{
    void jobStarted(engine::RenderManager::Job&) override { ++started; }
    void jobFinished(engine::RenderManager::Job&, bool ok) override
    {
        ++finished;
        completedOk = ok;
    }

    int started = 0, finished = 0;
    bool completedOk = false;
};

/** An edit of four audio tracks whose sources are generated at 8 kHz, with helpers to render it
    through the engine's render jobs and to work out, independently, what each frame should hold.
*/
class RenderTest : public EditTest
{
public:
    static constexpr double sourceRate = 8000.0;

    /** A 24-bit fixture in the project's Podcast folder. */
    juce::File source(const juce::String& name, WavSpec);
    engine::WaveAudioClip* placeClip(int trackIndex, const juce::File&, double start, double length, double offset = 0.0);

    juce::File output(const juce::String& name) const { return wavs.getFolder().getChildFile(name + ".wav"); }

    /** Parameters of a general export at the rate and depth into the file. */
    engine::Renderer::Parameters exportParameters(const juce::File&, int rate = 8000, int bitDepth = 24);

    /** Starts the job, then runs the message loop until it finishes; decodes the file when ok. */
    RenderOutcome render(engine::Renderer::Parameters&);

    /** The expected value of frame `frame` of a render at the sources' rate starting at
        rangeStart, of every audible clip of the chosen tracks, through track faders, and with
        master fader and edit fades when `withMaster`.
    */
    float expectedSample(int channel, juce::int64 frame, double rangeStart, const juce::Array<engine::AudioTrack*>& tracks,
                         bool honourMuteAndSolo, bool withMaster);

    /** The largest difference between a render and expectedSample over every frame. */
    float largestError(const RenderOutcome&, double rangeStart, const juce::Array<engine::AudioTrack*>& tracks,
                       bool honourMuteAndSolo, bool withMaster, bool mono);

private:
    const juce::AudioBuffer<float>& decodedSource(const juce::File&);
    std::map<juce::String, DecodedAudio> decoded;
};

} // namespace halden::test
