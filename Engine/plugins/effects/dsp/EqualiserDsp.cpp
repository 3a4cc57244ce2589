/*
 * Runs audio through four filter stages in series, each set from its own band of frequency, gain
 * and Q. The public setters write only to the controls; prepare(), reset() and process() copy
 * these into the stages, so a change is heard from the next block on. The stages do the gliding,
 * and the shape of each is fixed at construction.
 */
#include "Engine/plugins/effects/dsp/EqualiserDsp.h"

namespace engine::dsp
{

namespace
{
constexpr float minFrequency = 20.0f, maxFrequency = 20000.0f;
constexpr float minGainDb = -20.0f, maxGainDb = 20.0f;
constexpr float minQ = 0.1f, maxQ = 4.0f, defaultQ = 0.5f;
} // namespace

// The rows must stand in the numeric order of Band, as passControlsToStages() pairs controls and
// stages by index. With every gain at 0 dB, a factor of 1, the bands leave the signal unchanged.
EqualiserDsp::EqualiserDsp()
    : controls { { { { minFrequency, maxFrequency, 80.0f }, { minGainDb, maxGainDb, 0.0f }, { minQ, maxQ, defaultQ } },
                   { { minFrequency, maxFrequency, 3000.0f }, { minGainDb, maxGainDb, 0.0f }, { minQ, maxQ, defaultQ } },
                   { { minFrequency, maxFrequency, 5000.0f }, { minGainDb, maxGainDb, 0.0f }, { minQ, maxQ, defaultQ } },
                   { { minFrequency, maxFrequency, 17000.0f }, { minGainDb, maxGainDb, 0.0f }, { minQ, maxQ, defaultQ } } } }
{
    stages[(size_t) Band::lowShelf].setShape(BiquadStage::Shape::lowShelf);
    stages[(size_t) Band::mid1].setShape(BiquadStage::Shape::peak);
    stages[(size_t) Band::mid2].setShape(BiquadStage::Shape::peak);
    stages[(size_t) Band::highShelf].setShape(BiquadStage::Shape::highShelf);
}

void EqualiserDsp::prepare(double sampleRate, int /*maxBlockSize*/, int numChannels)
{
    // Targets go in first because a stage's prepare() ends by jumping to them; the other way
    // round, the first block would glide from old values.
    passControlsToStages();
    for (auto& stage : stages)
        stage.prepare(sampleRate, numChannels);
}

void EqualiserDsp::reset()
{
    passControlsToStages();
    for (auto& stage : stages)
        stage.reset();
}

void EqualiserDsp::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    passControlsToStages();

    for (auto& stage : stages)
        stage.process(buffer, startSample, numSamples);
}

void EqualiserDsp::passControlsToStages() noexcept
{
    // Passing the same targets again starts no new glide, so a steady setting triggers no
    // redesign.
    for (size_t band = 0; band < stages.size(); ++band)
        stages[band].setTargets(controls[band].frequency.get(), controls[band].gainDb.get(), controls[band].q.get());
}

// A value outside the band's range is clamped by its control: 30000 Hz is kept as 20000.
void EqualiserDsp::setFrequency(Band band, float hz) noexcept { controlsFor(band).frequency.set(hz); }
void EqualiserDsp::setGainDb(Band band, float db) noexcept { controlsFor(band).gainDb.set(db); }
void EqualiserDsp::setQ(Band band, float q) noexcept { controlsFor(band).q.set(q); }

float EqualiserDsp::getFrequency(Band band) const noexcept { return controlsFor(band).frequency.get(); }
float EqualiserDsp::getGainDb(Band band) const noexcept { return controlsFor(band).gainDb.get(); }
float EqualiserDsp::getQ(Band band) const noexcept { return controlsFor(band).q.get(); }

} // namespace engine::dsp
