#pragma once

#include <juce_core/juce_core.h>

namespace engine::dsp
{

/** The low-frequency sine that sweeps the chorus's delay and the phaser's all-pass chain. Its phase
    runs on from block to block, so the sweep is the same however the stream is cut. */
class SineLfo
{
public:
    void reset() noexcept { phase = 0.0; }

    /** The sweep position at the current phase plus an offset (radians), from 0 to 1. */
    float unipolarValue(double phaseOffset = 0.0) const noexcept { return 0.5f * (1.0f + (float) std::sin(phase + phaseOffset)); }

    /** Moves one sample on at the given rate; a rate of 0 holds the sweep still. */
    void advance(double rateHz, double sampleRate) noexcept
    {
        phase += juce::MathConstants<double>::twoPi * rateHz / sampleRate;
        if (phase >= juce::MathConstants<double>::twoPi)
            phase -= juce::MathConstants<double>::twoPi;
    }

private:
    double phase = 0.0;
};

} // namespace engine::dsp
