/*
 * Runs an edit through the engine's render jobs and works out separately, straight from the
 * decoded source files, what the output should hold. A test writes sources, places clips, builds
 * export parameters and renders; largestError then walks the decoded result and asks
 * expectedSample for the matching value. Sources are read through a cache keyed by full path, so a
 * file must not change once a comparison has used it. The model picks source samples by index
 * without interpolating, so it fits renders whose rate equals sourceRate.
 */
#include "RenderTestFixture.h"

namespace halden::test
{

juce::File RenderTest::source(const juce::String& name, WavSpec spec)
{
    // Rate and depth replace whatever the caller put in the spec, because expectedSample turns
    // times into sample indices with sourceRate alone.
    spec.sampleRate = sourceRate;
    spec.bitsPerSample = 24;
    return wavs.write("Project/Podcast/" + name + ".wav", spec);
}

engine::WaveAudioClip* RenderTest::placeClip(int trackIndex, const juce::File& file, double start, double length,
                                             double offset)
{
    auto clip = audioTrack(trackIndex).insertWaveClip(file.getFileNameWithoutExtension(), file,
                                                      {{start, start + length}, offset}, false);
    // A failed insertion is recorded but does not stop the test, so the returned pointer can be
    // null.
    EXPECT_NE(clip, nullptr);
    return clip.get();
}

engine::Renderer::Parameters RenderTest::exportParameters(const juce::File& file, int rate, int bitDepth)
{
    auto options = engine::RenderOptions::forGeneralExporter(*edit);
    options->setFilename(file.getFullPathName(), false);
    options->setFormat(engine::RenderOptions::wav);
    options->setSampleRate(rate);
    options->setBitDepth(bitDepth);
    return options->getRenderParameters(*edit);
}

RenderOutcome RenderTest::render(engine::Renderer::Parameters& parameters)
{
    RecordingListener listener;
    auto job = engine::EditRenderJob::getOrCreateRenderJob(testEngine.get(), parameters, false, false, false);
    job->addListener(&listener);
    EXPECT_TRUE(runMessageLoopUntil([&] { return listener.finished > 0; }, 60000));
    // Keeps the loop running a little after the first callback, so that a repeated jobFinished
    // would show up in finishedCalls. The listener lives on this stack frame and has to be removed
    // before returning.
    runMessageLoopFor(50);
    job->removeListener(&listener);

    RenderOutcome outcome{listener.finished > 0, listener.completedOk, listener.finished, {}};

    if (outcome.completedOk)
        outcome.audio = readAudioFile(parameters.destFile);

    return outcome;
}

const juce::AudioBuffer<float>& RenderTest::decodedSource(const juce::File& file)
{
    // Looking up a new path creates an empty entry, and zero samples stands for "not decoded yet".
    // References into a std::map survive later insertions, so the returned buffer stays valid
    // while other files are added.
    auto& entry = decoded[file.getFullPathName()];

    if (entry.samples.getNumSamples() == 0)
        entry = readAudioFile(file);

    return entry.samples;
}

float RenderTest::expectedSample(int channel, juce::int64 frame, double rangeStart,
                                 const juce::Array<engine::AudioTrack*>& tracks, bool honourMuteAndSolo, bool withMaster)
{
    auto time = rangeStart + (double) frame / sourceRate;
    double sum = 0.0;

    for (auto* track : tracks)
    {
        if (honourMuteAndSolo && !track->isTrackAudible(edit->areAnyTracksSolo()))
            continue;

        double trackSum = 0.0;

        for (auto* c : track->getClips())
        {
            auto* clip = dynamic_cast<engine::AudioClipBase*>(c);
            auto start = clip->getPosition().getStart(), end = clip->getPosition().getEnd();

            // The clip covers its start but not its end, with a nanosecond of slack for rounding
            // in the division: a clip from 1.0 to 2.0 owns frames 8000 to 15999 of a render from
            // zero.
            if (time < start - 1.0e-9 || time >= end - 1.0e-9)
                continue;

            const auto& samples = decodedSource(clip->getCurrentSourceFile());
            // For a clip at 1.0 s with offset 0.5 s, frame 8004 is time 1.0005 s and reads sample
            // (0.0005 + 0.5) * 8000 = 4004.
            auto index = (int) std::llround((time - start + clip->getPosition().getOffset()) * sourceRate);

            if (samples.getNumSamples() == 0 || index < 0 || index >= samples.getNumSamples())
                continue;

            double gain = std::pow(10.0, clip->getGainDB() / 20.0);

            // Fades are linear and multiply where they overlap: 0.125 s into a 0.5 s fade-in the
            // gain is scaled by 0.25.
            if (clip->getFadeIn() > 0.0 && time - start < clip->getFadeIn())
                gain *= (time - start) / clip->getFadeIn();

            if (clip->getFadeOut() > 0.0 && end - time < clip->getFadeOut())
                gain *= (end - time) / clip->getFadeOut();

            // A mono source feeds both output channels, because the channel index is clamped to
            // the last one it has.
            trackSum += gain * samples.getSample(juce::jmin(channel, samples.getNumChannels() - 1), index);
        }

        sum += trackSum * std::pow(10.0, track->getVolumePlugin()->getVolumeDb() / 20.0);
    }

    if (!withMaster)
        return (float) sum;

    sum *= std::pow(10.0, edit->getMasterVolumePlugin()->getVolumeDb() / 20.0);
    // The edit's fades follow edit time, not the rendered range: a render starting after the
    // fade-in has ended is not faded in again.
    auto fadeIn = (double) edit->state[engine::IDs::fadeIn], fadeOut = (double) edit->state[engine::IDs::fadeOut];
    auto length = edit->getLength();

    if (fadeIn > 0.0 && time < fadeIn)
        sum *= time / fadeIn;

    if (fadeOut > 0.0 && time > length - fadeOut)
        sum *= (length - time) / fadeOut;

    return (float) sum;
}

// With mono set, the reference is the mean of the left and right expectations. An outcome without
// audio gives 0, so callers need to check completedOk as well.
float RenderTest::largestError(const RenderOutcome& outcome, double rangeStart,
                               const juce::Array<engine::AudioTrack*>& tracks, bool honourMuteAndSolo, bool withMaster,
                               bool mono)
{
    const auto& samples = outcome.audio.samples;
    float largest = 0.0f;

    for (int channel = 0; channel < samples.getNumChannels(); ++channel)
        for (int i = 0; i < samples.getNumSamples(); ++i)
        {
            auto expected = mono ? 0.5f * (expectedSample(0, i, rangeStart, tracks, honourMuteAndSolo, withMaster)
                                           + expectedSample(1, i, rangeStart, tracks, honourMuteAndSolo, withMaster))
                                 : expectedSample(channel, i, rangeStart, tracks, honourMuteAndSolo, withMaster);
            largest = std::max(largest, std::abs(samples.getSample(channel, i) - expected));
        }

    return largest;
}

} // namespace halden::test
