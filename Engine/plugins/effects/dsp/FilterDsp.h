#pragma once

#include "Engine/plugins/effects/dsp/BiquadStage.h"
#include "Engine/plugins/effects/dsp/DspParameter.h"

#include <atomic>

namespace engine::dsp
{

/** The low/high-pass filter's audio path: one second-order Butterworth section (Q = 1/sqrt 2),
    low-pass or high-pass, at a cut-off of 10-22000 Hz (held below Nyquist at low sample rates).

    Setters may be called from any thread; process() runs on the audio thread. Moving the
    frequency glides; switching the mode takes effect at the next block.
*/
class FilterDsp
{
public:
    FilterDsp() = default;

    enum class Mode
    {
        lowPass,
        highPass
    };

    void prepare(double sampleRate, int maxBlockSize, int numChannels);
    void reset();
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

    void setFrequency(float hz) noexcept { frequency.set(hz); }
    float getFrequency() const noexcept { return frequency.get(); }

    void setMode(Mode newMode) noexcept { mode.store(newMode, std::memory_order_relaxed); }
    Mode getMode() const noexcept { return mode.load(std::memory_order_relaxed); }

private:
    void passControlsToStage() noexcept;

    DspParameter frequency { 10.0f, 22000.0f, 4000.0f };
    std::atomic<Mode> mode { Mode::lowPass };
    BiquadStage stage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilterDsp)
};

} // namespace engine::dsp
