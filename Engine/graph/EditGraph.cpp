#include "Engine/graph/EditGraph.h"

#include "Engine/core/Engine.h"

namespace engine
{

EditGraph::ReaderFactory EditGraph::directReaders(Engine& engine)
{
    return [&engine](const juce::File& file) -> std::unique_ptr<juce::AudioFormatReader>
    {
        if (!file.existsAsFile())
            return nullptr;

        return std::unique_ptr<juce::AudioFormatReader>(
            engine.getAudioFileFormatManager().readFormats.createReaderFor(file));
    };
}

EditGraph::EditGraph(EditSnapshot::Ptr s, const ReaderFactory& createReader)
    : snapshot(std::move(s)), audible(new std::atomic<bool>[snapshot->tracks.size()])
{
    for (size_t i = 0; i < snapshot->tracks.size(); ++i)
    {
        chains.push_back(std::make_unique<TrackChain>(snapshot->tracks[i], createReader));
        audible[i] = snapshot->tracks[i].audible;
    }
}

EditGraph::~EditGraph()
{
    release();
}

void EditGraph::prepare(double rate, int maximumBlockSize, double startTime)
{
    sampleRate = rate;
    mix.setSize(2, maximumBlockSize);

    for (auto& chain : chains)
        chain->prepare(rate, maximumBlockSize, startTime);

    if (snapshot->masterVolume != nullptr)
        snapshot->masterVolume->initialiseForGraph({startTime, rate, maximumBlockSize});

    prepared = true;
}

void EditGraph::setTrackAudible(int trackIndex, bool isAudible)
{
    if (juce::isPositiveAndBelow(trackIndex, getNumTracks()))
        audible[(size_t) trackIndex] = isAudible;
}

void EditGraph::process(juce::AudioBuffer<float>& output, int startSample, int numSamples, double blockStartTime,
                        bool isRendering)
{
    jassert(prepared && numSamples <= mix.getNumSamples() && output.getNumChannels() >= 2);

    mix.setSize(2, numSamples, false, false, true);
    mix.clear();

    for (size_t i = 0; i < chains.size(); ++i)
        if (audible[i])
            addTrack(chains[i]->process(numSamples, blockStartTime, isRendering), numSamples);

    finishMix(output, startSample, numSamples, blockStartTime, isRendering, true);
}

void EditGraph::process(juce::AudioBuffer<float>& output, int numSamples, double blockStartTime, bool playClips,
                        TrackChain::LiveInput& liveInput) noexcept
{
    jassert(prepared && numSamples <= mix.getNumSamples() && output.getNumChannels() >= 2);

    mix.setSize(2, numSamples, false, false, true);
    mix.clear();

    for (size_t i = 0; i < chains.size(); ++i)
        if (audible[i])
            if (auto* trackAudio = chains[i]->process(numSamples, blockStartTime, false, playClips, liveInput, (int) i))
                addTrack(*trackAudio, numSamples);

    finishMix(output, 0, numSamples, blockStartTime, false, playClips);
}

void EditGraph::addTrack(const juce::AudioBuffer<float>& trackAudio, int numSamples)
{
    for (int channel = 0; channel < 2; ++channel)
        mix.addFrom(channel, 0, trackAudio, channel, 0, numSamples);
}

void EditGraph::finishMix(juce::AudioBuffer<float>& output, int startSample, int numSamples, double blockStartTime,
                          bool isRendering, bool withFades)
{
    if (auto* master = snapshot->masterVolume.get(); master != nullptr && master->isEnabled())
        master->applyToBuffer(
            {&mix, 0, numSamples, {blockStartTime, blockStartTime + numSamples / sampleRate}, true, isRendering});

    if (withFades)
        applyEditFades(numSamples, blockStartTime);

    for (int channel = 0; channel < 2; ++channel)
        output.copyFrom(channel, startSample, mix, channel, 0, numSamples);
}

void EditGraph::applyEditFades(int numSamples, double blockStartTime)
{
    auto fadeIn = snapshot->editFadeIn, fadeOut = snapshot->editFadeOut, length = snapshot->editLength;
    auto blockEnd = blockStartTime + numSamples / sampleRate;

    if (!(fadeIn > 0.0 && blockStartTime < fadeIn) && !(fadeOut > 0.0 && blockEnd > length - fadeOut))
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        auto time = blockStartTime + i / sampleRate;
        auto gain = 1.0;

        if (fadeIn > 0.0 && time < fadeIn)
            gain *= juce::jlimit(0.0, 1.0, time / fadeIn);

        if (fadeOut > 0.0 && time > length - fadeOut)
            gain *= juce::jlimit(0.0, 1.0, (length - time) / fadeOut);

        for (int channel = 0; channel < 2; ++channel)
            mix.setSample(channel, i, mix.getSample(channel, i) * (float) gain);
    }
}

void EditGraph::release()
{
    if (!prepared)
        return;

    for (auto& chain : chains)
        chain->release();

    if (snapshot->masterVolume != nullptr)
        snapshot->masterVolume->releaseFromGraph();

    prepared = false;
}

} // namespace engine
