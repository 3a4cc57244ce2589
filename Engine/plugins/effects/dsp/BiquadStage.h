#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace engine::dsp
{

/** One second-order IIR section (RBJ shapes) run over every channel of a buffer, the building block
    of the equaliser and the low/high-pass filter.

    Frequency, gain and Q glide to new targets so that moving a control never clicks; while they
    glide the coefficients are recomputed every few samples, in place, without allocating. With
    steady targets the output does not depend on how the stream is cut into blocks.
*/
class BiquadStage
{
public:
    enum class Shape
    {
        lowShelf,
        peak,
        highShelf,
        lowPass,
        highPass
    };

    BiquadStage();

    /** Allocates the per-channel state; call before process, off the audio thread. */
    void prepare(double sampleRate, int numChannels);

    /** Clears the filter memory and jumps straight to the current targets. */
    void reset();

    void setShape(Shape) noexcept;

    /** New targets; gain only matters for the shelves and the peak. */
    void setTargets(float frequencyHz, float gainDb, float q) noexcept;

    /** Filters channels [0, min(buffer channels, prepared channels)) of the range in place. */
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

private:
    void updateCoefficients() noexcept;
    bool isGliding() const noexcept;

    static constexpr int samplesPerCoefficientUpdate = 32;

    double sampleRate = 44100.0;
    Shape shape = Shape::peak;
    bool coefficientsNeedUpdate = true;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> frequency { 1000.0f };
    juce::SmoothedValue<float> gainDb, q { 0.7071f };

    juce::dsp::IIR::Coefficients<float>::Ptr coefficients;
    std::vector<juce::dsp::IIR::Filter<float>> filters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BiquadStage)
};

} // namespace engine::dsp
