#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace engine::dsp
{

/** How long a parameter change glides where a jump would click. */
constexpr double parameterGlideSeconds = 0.05;

/** One parameter of an effect's signal processing: a float with a fixed range, written from any
    thread and read by the audio thread without locking.

    Values outside the range are clamped to it, infinities to its ends. A NaN is ignored and the
    previous value kept, so a damaged document cannot poison the audio path.
*/
class DspParameter
{
public:
    DspParameter(float minimum, float maximum, float defaultValue) noexcept;

    void set(float newValue) noexcept;
    float get() const noexcept { return value.load(std::memory_order_relaxed); }

    float getMinimum() const noexcept { return minimum; }
    float getMaximum() const noexcept { return maximum; }
    float getDefault() const noexcept { return defaultValue; }

private:
    const float minimum, maximum, defaultValue;
    std::atomic<float> value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DspParameter)
};

} // namespace engine::dsp
