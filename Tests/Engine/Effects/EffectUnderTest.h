#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace halden::test
{

/** Any of the effect DSP classes behind one shape, so that one table of cases can cover them all. */
struct EffectUnderTest
{
    std::string name;
    std::function<void(double sampleRate, int maxBlockSize, int numChannels)> prepare;
    std::function<void()> reset;
    std::function<void(juce::AudioBuffer<float>&, int startSample, int numSamples)> process;
    std::function<void(int step)> moveParameters; // sets the parameters to values that depend on step
};

inline void PrintTo(const EffectUnderTest& effect, std::ostream* stream)
{
    *stream << effect.name;
}

template <typename Effect>
EffectUnderTest makeEffectUnderTest(std::string name, std::function<void(Effect&, int step)> moveParameters)
{
    auto effect = std::make_shared<Effect>();

    return { std::move(name),
             [effect](double sampleRate, int maxBlockSize, int numChannels) { effect->prepare(sampleRate, maxBlockSize, numChannels); },
             [effect] { effect->reset(); },
             [effect](juce::AudioBuffer<float>& buffer, int start, int count) { effect->process(buffer, start, count); },
             [effect, moveParameters](int step) { moveParameters(*effect, step); } };
}

} // namespace halden::test
