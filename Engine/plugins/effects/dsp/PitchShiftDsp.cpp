/*
 * Each chunk is interleaved into SoundTouch, whatever output is ready is low-passed and appended
 * to a queue, and the resampler then reads that queue at the pitch factor to fill the chunk. The
 * queue length, numStretched, decides whether sound comes out: running turns on once the cushion
 * is reached and off when the next read could run short. prepare() has to come first, since it
 * sizes the working buffers; until then process() leaves the buffer unchanged.
 */
#include "Engine/plugins/effects/dsp/PitchShiftDsp.h"

#include <cstring>

namespace engine::dsp
{

namespace
{
constexpr std::array<float, 2> butterworthFourthOrderQs { 0.5411961f, 1.3065630f };
constexpr double antiAliasCutoffProportion = 0.45;
constexpr int resamplerMargin = 8;
constexpr double warmUpSeconds = 1.5;
} // namespace

double PitchShiftDsp::pitchFactorFor(float semitones) noexcept
{
    // +12 semitones gives 2, -12 gives 0.5, and the range ends of -24 and +24 give 0.25 and 4.
    return std::exp2(semitones / 12.0);
}

void PitchShiftDsp::prepare(double newSampleRate, int newMaxBlockSize, int newNumChannels)
{
    jassert(newSampleRate > 0.0 && newMaxBlockSize > 0 && newNumChannels > 0);
    sampleRate = newSampleRate;
    maxBlockSize = newMaxBlockSize;
    numChannels = newNumChannels;

    soundTouch.setSampleRate((juce::uint32) juce::roundToInt(sampleRate));
    soundTouch.setChannels((juce::uint32) numChannels);
    interleaved.assign((size_t) (maxBlockSize * numChannels), 0.0f);

    // Room for the largest cushion plus the largest burst SoundTouch can hand out on top of it.
    const auto maxFactor = pitchFactorFor(semitonesUp.getMaximum());
    const auto largestBurst = (int) (sampleRate * 0.25);
    stretched.setSize(numChannels, 2 * largestBurst + 4 * (int) std::ceil(maxBlockSize * maxFactor) + 4 * resamplerMargin);

    for (auto& stage : antiAliasStages)
        stage.prepare(sampleRate, numChannels);
    resamplers = std::make_unique<juce::LagrangeInterpolator[]>((size_t) numChannels);

    // Warm-up needs the buffers, stages and resamplers made above, and the reset() after it
    // discards its audio and returns to the pitch that is set.
    warmUp();
    reset();
}

void PitchShiftDsp::warmUp()
{
    juce::AudioBuffer<float> silence(numChannels, maxBlockSize);
    const auto numBlocks = (int) (warmUpSeconds * sampleRate / maxBlockSize) + 1;

    for (auto semitones : { semitonesUp.getMinimum(), semitonesUp.getMaximum(), 0.0f })
    {
        reset();
        for (int block = 0; block < numBlocks; ++block)
        {
            silence.clear();
            processChunk(silence, 0, maxBlockSize, pitchFactorFor(semitones));
        }
    }
}

void PitchShiftDsp::reset()
{
    soundTouch.clear();
    numStretched = 0;
    running = false;
    // No real pitch factor is 0, so the configureForPitch() call below cannot take its early
    // return.
    configuredPitchFactor = 0.0;

    for (int channel = 0; channel < numChannels; ++channel)
        resamplers[(size_t) channel].reset();

    configureForPitch(pitchFactorFor(semitonesUp.get()));
    for (auto& stage : antiAliasStages)
        stage.reset();
}

void PitchShiftDsp::configureForPitch(double pitchFactor) noexcept
{
    if (pitchFactor == configuredPitchFactor)
        return;

    configuredPitchFactor = pitchFactor;
    // A factor of 2 sets the tempo to 0.5, giving twice the samples; reading them at double speed
    // restores the duration an octave up.
    soundTouch.setTempo(1.0 / pitchFactor);

    // The cut-off applies before resampling, which multiplies frequencies by the factor: at 48000
    // Hz and factor 2, 10800 Hz ends up at 21600 Hz, still under Nyquist.
    const auto cutoff = (float) (antiAliasCutoffProportion * sampleRate / juce::jmax(1.0, pitchFactor));
    for (size_t i = 0; i < antiAliasStages.size(); ++i)
    {
        antiAliasStages[i].setShape(BiquadStage::Shape::lowPass);
        antiAliasStages[i].setTargets(cutoff, 0.0f, butterworthFourthOrderQs[i]);
    }
}

void PitchShiftDsp::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    if (maxBlockSize == 0)
        return; // not prepared

    juce::ScopedNoDenormals noDenormals;
    const auto pitchFactor = pitchFactorFor(semitonesUp.get());

    // interleaved holds maxBlockSize frames, so a longer block is cut up; 1200 samples with a
    // maximum of 512 run as 512, 512 and 176.
    for (int done = 0; done < numSamples; done += maxBlockSize)
        processChunk(buffer, startSample + done, juce::jmin(maxBlockSize, numSamples - done), pitchFactor);
}

void PitchShiftDsp::processChunk(juce::AudioBuffer<float>& buffer, int startSample, int numSamples, double pitchFactor) noexcept
{
    configureForPitch(pitchFactor);
    feedSoundTouch(buffer, startSample, numSamples);
    collectStretchedOutput();

    if (! running)
        running = hasCushion(numSamples, pitchFactor);

    // 512 output samples at factor 2 need 1024 queued samples plus the margin of 8, so fewer than
    // 1032 stops the output before the resampler could read past the queue.
    if (running && numStretched < (int) std::ceil(numSamples * pitchFactor) + resamplerMargin)
        running = false; // ran dry: fall silent and build the cushion again

    if (running)
        resampleInto(buffer, startSample, numSamples, pitchFactor);
    else
        clearOutput(buffer, startSample, numSamples);
}

void PitchShiftDsp::feedSoundTouch(const juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    const auto channelsGiven = juce::jmin(buffer.getNumChannels(), numChannels);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto* source = channel < channelsGiven ? buffer.getReadPointer(channel, startSample) : nullptr;
        for (int i = 0; i < numSamples; ++i)
            interleaved[(size_t) (i * numChannels + channel)] = source != nullptr ? source[i] : 0.0f;
    }

    soundTouch.putSamples(interleaved.data(), (juce::uint32) numSamples);
}

void PitchShiftDsp::collectStretchedOutput() noexcept
{
    for (;;)
    {
        // Bounded by the free space in the queue and by the size of interleaved. With the queue
        // full, the rest waits inside SoundTouch for a later chunk.
        const auto room = juce::jmin(stretched.getNumSamples() - numStretched, maxBlockSize);
        if (room <= 0 || soundTouch.numSamples() == 0)
            return;

        const auto received = (int) soundTouch.receiveSamples(interleaved.data(), (juce::uint32) room);
        if (received == 0)
            return;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* destination = stretched.getWritePointer(channel, numStretched);
            for (int i = 0; i < received; ++i)
                destination[i] = interleaved[(size_t) (i * numChannels + channel)];
        }

        // Only the new samples are filtered, so each passes once and the filters' state runs on
        // across bursts.
        for (auto& stage : antiAliasStages)
            stage.process(stretched, numStretched, received);

        numStretched += received;
    }
}

bool PitchShiftDsp::hasCushion(int numSamples, double pitchFactor) const noexcept
{
    // Enough to ride out the gap between two of SoundTouch's bursts, with blocks to spare.
    const auto burst = soundTouch.getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE);
    const auto perBlock = (int) std::ceil(juce::jmax(numSamples, maxBlockSize) * pitchFactor);
    return numStretched >= burst + 2 * perBlock + resamplerMargin;
}

void PitchShiftDsp::resampleInto(juce::AudioBuffer<float>& buffer, int startSample, int numSamples, double pitchFactor) noexcept
{
    const auto channelsGiven = juce::jmin(buffer.getNumChannels(), numChannels);
    auto consumed = 0;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        if (channel < channelsGiven)
        {
            consumed = resamplers[(size_t) channel].process(pitchFactor, stretched.getReadPointer(channel),
                                                            buffer.getWritePointer(channel, startSample), numSamples);
        }
        else
        {
            // Keep an unused channel's resampler in step; its output goes to scratch space.
            consumed = resamplers[(size_t) channel].process(pitchFactor, stretched.getReadPointer(channel),
                                                            interleaved.data(), numSamples);
        }
    }

    // Every channel uses the same ratio and length, so the last channel's count serves for all of
    // them.
    const auto remaining = numStretched - consumed;
    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = stretched.getWritePointer(channel);
        // Unread samples move to the front, where the next resampling starts; the ranges can
        // overlap, which memcpy would not allow.
        std::memmove(samples, samples + consumed, sizeof(float) * (size_t) remaining);
    }
    numStretched = remaining;
}

void PitchShiftDsp::clearOutput(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) const noexcept
{
    // The queue is left alone, so stretched audio keeps gathering while the output is silent.
    for (int channel = 0; channel < juce::jmin(buffer.getNumChannels(), numChannels); ++channel)
        buffer.clear(channel, startSample, numSamples);
}

} // namespace engine::dsp
