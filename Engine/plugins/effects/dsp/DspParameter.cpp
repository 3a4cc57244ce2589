/*
 * Keeps one value inside its fixed range, filtering each write so that readers need no check of
 * their own.
 */
#include "Engine/plugins/effects/dsp/DspParameter.h"

#include <cmath>

namespace engine::dsp
{

DspParameter::DspParameter(float minimumToUse, float maximumToUse, float defaultToUse) noexcept
    : minimum(minimumToUse), maximum(maximumToUse), defaultValue(defaultToUse), value(defaultToUse)
{
    jassert(minimum <= defaultValue && defaultValue <= maximum);
}

void DspParameter::set(float newValue) noexcept
{
    // Clamping alone would let a NaN through, since its comparisons are all false.
    if (std::isnan(newValue))
        return;

    value.store(juce::jlimit(minimum, maximum, newValue), std::memory_order_relaxed);
}

} // namespace engine::dsp
