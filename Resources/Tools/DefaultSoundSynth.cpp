/*
 * Synthesises a small bank of stereo sound effects from sine partials, filtered noise and
 * envelopes, without any recorded audio. Helpers build mono signals, addPanned mixes them into a
 * silent buffer of fixed length, and render picks the recipe and passes its result through finish
 * for common loudness and soft edges. Recipes that use noise seed their own generator with a
 * constant and pass it by reference through the helpers, so adding, removing or reordering a draw
 * changes everything drawn after it.
 */
#include "DefaultSoundSynth.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

namespace Orvantis
{
namespace
{
constexpr double TWO_PI = juce::MathConstants<double>::twoPi;
constexpr float PEAK_LEVEL = 0.84f; // about -1.5 dBFS
constexpr float TARGET_RMS = 0.16f; // about -16 dBFS

using Signal = std::vector<float>;

int toSamples(double seconds)
{
    return (int) std::lround(seconds * DefaultSoundSynth::SAMPLE_RATE);
}

// The buffer has two channels even at zero length, which the level measurements and panning rely
// on. Its memory starts out undefined, so it must be cleared before anything is added to it.
juce::AudioBuffer<float> silence(double seconds)
{
    juce::AudioBuffer<float> buffer(2, toSamples(seconds));
    buffer.clear();
    return buffer;
}

// Equal-power placement of a mono signal between left (-1) and right (+1).
void addPanned(juce::AudioBuffer<float>& out, double startSeconds, const Signal& mono, float pan, float gain = 1.0f)
{
    // Maps the pan to a quarter circle: -1 gives gains 1 and 0, 0 gives about 0.707 for both, +1
    // gives 0 and 1. The squares sum to 1, so a sound keeps its power wherever it is placed.
    const auto angle = (pan + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
    const float gains[] = {std::cos(angle) * gain, std::sin(angle) * gain};
    const auto start = toSamples(startSeconds);
    // A signal that runs past the end of the buffer is cut there without a fade. A start beyond
    // the end makes the count negative and adds nothing.
    const auto count = juce::jmin((int) mono.size(), out.getNumSamples() - start);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < count; ++i)
            out.addSample(channel, start + i, mono[(size_t) i] * gains[channel]);
}

struct Partial
{
    // The ratio multiplies the base frequency, and decaySeconds is the time to fall to 1/e, about
    // 37 %. Only strike reads the decay and divides by it, so it must not be zero there; gatedTone
    // ignores it, hence the zeros in its lists.
    double ratio, amplitude, decaySeconds;
};

// A struck tone: decaying sine partials over a short linear attack.
Signal strike(double frequency, double seconds, std::initializer_list<Partial> partials, double attackSeconds = 0.002)
{
    Signal signal((size_t) toSamples(seconds), 0.0f);
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const auto t = (double) i / DefaultSoundSynth::SAMPLE_RATE;
        double value = 0.0;
        for (const auto& partial : partials)
            value += partial.amplitude * std::exp(-t / partial.decaySeconds) *
                     std::sin(TWO_PI * frequency * partial.ratio * t);
        // The sines start at zero but with a steep slope; the ramp softens that onset and stays at
        // 1 once attackSeconds have passed.
        signal[i] = (float) (value * juce::jmin(1.0, t / attackSeconds));
    }
    return signal;
}

// A steady tone switched on and off without clicks.
Signal gatedTone(double frequency, double seconds, std::initializer_list<Partial> harmonics, double attack,
                 double release)
{
    Signal signal((size_t) toSamples(seconds), 0.0f);
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const auto t = (double) i / DefaultSoundSynth::SAMPLE_RATE;
        double value = 0.0;
        for (const auto& harmonic : harmonics)
            value += harmonic.amplitude * std::sin(TWO_PI * frequency * harmonic.ratio * t);
        // The smallest of the three wins, which gives a trapezoid. For a 0.16 s tone with attack
        // 0.004 and release 0.03, the gate is 0.5 at 0.002 s, 1 in the middle and 0.5 again at
        // 0.145 s.
        const auto gate = juce::jmin(1.0, t / attack, (seconds - t) / release);
        signal[i] = (float) (value * juce::jmax(0.0, gate));
    }
    return signal;
}

Signal noise(juce::Random& random, double seconds)
{
    Signal signal((size_t) toSamples(seconds));
    for (auto& sample : signal)
        sample = random.nextFloat() * 2.0f - 1.0f;
    return signal;
}

// The filter is new on each call and starts from silence, so a signal has to be passed whole.
// Cutting it into chunks would restart the filter at every boundary, which is why whoosh keeps
// filters of its own.
void filter(Signal& signal, const juce::IIRCoefficients& coefficients)
{
    juce::IIRFilter iir;
    iir.setCoefficients(coefficients);
    iir.processSamples(signal.data(), (int) signal.size());
}

void decay(Signal& signal, double decaySeconds, double attackSeconds = 0.001)
{
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const auto t = (double) i / DefaultSoundSynth::SAMPLE_RATE;
        signal[i] *= (float) (std::exp(-t / decaySeconds) * juce::jmin(1.0, t / attackSeconds));
    }
}

// Raised-cosine swell at the start and fade at the end of the whole sound.
void swell(juce::AudioBuffer<float>& buffer, double attackSeconds, double releaseSeconds)
{
    // The two curves multiply where they overlap, so a buffer shorter than attack plus release
    // still has no jump. Halfway through the attack the cosine is 0 and the gain 0.5. A length of
    // zero skips its branch and with it the division.
    const auto length = buffer.getNumSamples();
    const auto attack = toSamples(attackSeconds), release = toSamples(releaseSeconds);
    for (int i = 0; i < length; ++i)
    {
        auto gain = 1.0;
        if (i < attack)
            gain = 0.5 - 0.5 * std::cos(juce::MathConstants<double>::pi * i / attack);
        if (i > length - release)
            gain *= 0.5 - 0.5 * std::cos(juce::MathConstants<double>::pi * (length - i) / release);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample(channel, i, buffer.getSample(channel, i) * (float) gain);
    }
}

// Rounds off the rare peaks where many short transients coincide, so a dense texture is not
// left far quieter than the rest after peak limiting.
void softenPeaks(juce::AudioBuffer<float>& buffer, float rmsBeforeCurve)
{
    // The louder channel sets one gain for both, which keeps the stereo balance. Silence returns
    // early, as there is no level to divide by.
    const auto rms =
        juce::jmax(buffer.getRMSLevel(0, 0, buffer.getNumSamples()), buffer.getRMSLevel(1, 0, buffer.getNumSamples()));
    if (rms <= 0.0f)
        return;
    // The level going into the curve decides how much is rounded off. At 0.3, tanh hardly changes
    // a typical sample (0.3 becomes 0.29), while a peak of 1.5 is pressed down to 0.91.
    buffer.applyGain(rmsBeforeCurve / rms);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer(channel);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            samples[i] = std::tanh(samples[i]);
    }
}

// One hand clap: a few milliseconds of band-limited noise.
Signal clap(juce::Random& random)
{
    // After 35 ms the 4.5 ms decay has fallen to about 0.0004, so the burst can end there without
    // a click. The random centre, 700 to 2600 Hz, makes each clap sound different.
    auto burst = noise(random, 0.035);
    decay(burst, 0.0045);
    filter(burst, juce::IIRCoefficients::makeBandPass(DefaultSoundSynth::SAMPLE_RATE,
                                                      700.0 + random.nextDouble() * 1900.0, 1.1));
    return burst;
}

// Claps at random moments, `perSecond` of them on average.
void addClaps(juce::AudioBuffer<float>& out, juce::Random& random, double perSecond, float gain)
{
    const auto length = (double) out.getNumSamples() / DefaultSoundSynth::SAMPLE_RATE;
    // Exponentially distributed gaps make the claps independent of one another, with a mean of
    // about 1 / perSecond. The factor 0.999 keeps the logarithm away from zero and limits a gap to
    // about 6.9 / perSecond. Stopping 0.05 s before the end leaves room for a whole 0.035 s clap.
    for (auto t = 0.0; t < length - 0.05; t += -std::log(1.0 - random.nextDouble() * 0.999) / perSecond)
        addPanned(out, t, clap(random), random.nextFloat() * 1.6f - 0.8f, gain * (0.5f + 0.5f * random.nextFloat()));
}

Signal snareHit(juce::Random& random, float velocity)
{
    // Rattle and body must have the same length, here 0.2 s, because the loop below indexes both
    // by the rattle's size.
    auto rattle = noise(random, 0.2);
    filter(rattle, juce::IIRCoefficients::makeBandPass(DefaultSoundSynth::SAMPLE_RATE, 2800.0, 0.7));
    decay(rattle, 0.05);
    const auto body = strike(185.0, 0.2, {{1.0, 0.5, 0.035}, {1.78, 0.25, 0.02}}, 0.001);
    for (size_t i = 0; i < rattle.size(); ++i)
        rattle[i] = (rattle[i] * 1.4f + body[i]) * velocity;
    return rattle;
}

Signal kick()
{
    Signal signal((size_t) toSamples(0.6));
    double phase = 0.0;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const auto t = (double) i / DefaultSoundSynth::SAMPLE_RATE;
        // The pitch falls from 120 Hz towards 50 Hz and is about 76 Hz after 0.04 s. The phase is
        // summed step by step because multiplying a changing frequency by t would bend the pitch
        // wrongly.
        phase += TWO_PI * (50.0 + 70.0 * std::exp(-t / 0.04)) / DefaultSoundSynth::SAMPLE_RATE;
        signal[i] = (float) (std::sin(phase) * std::exp(-t / 0.22) * juce::jmin(1.0, t / 0.002));
    }
    return signal;
}

Signal cymbal(juce::Random& random, double seconds)
{
    auto wash = noise(random, seconds);
    const auto highPass = juce::IIRCoefficients::makeHighPass(DefaultSoundSynth::SAMPLE_RATE, 4500.0, 0.7);
    // Two passes double the steepness of the cut. The decay comes last so that its attack and tail
    // shape the filtered sound directly.
    filter(wash, highPass);
    filter(wash, highPass);
    decay(wash, 0.6, 0.002);
    return wash;
}

// A sung "hey" of one member of a crowd: harmonics shaped by the vowel's formants, a rising
// start and a little vibrato.
Signal crowdVoice(juce::Random& random, double seconds)
{
    const auto pitch = 200.0 + random.nextDouble() * 320.0;
    const auto rise = 1.15 + random.nextDouble() * 0.3;
    const auto vibratoRate = 4.5 + random.nextDouble() * 2.0;
    const auto formant = [](double f)
    {
        // Bell curves around fixed centre frequencies: the peaks stay put while the pitch moves,
        // which keeps the vowel the same for high and low voices. The 0.2 below keeps harmonics
        // between the peaks from vanishing.
        const auto peak = [f](double centre, double width)
        { return std::exp(-0.5 * std::pow((f - centre) / width, 2.0)); };
        return 0.2 + peak(800.0, 220.0) + 0.7 * peak(1200.0, 260.0) + 0.3 * peak(2600.0, 400.0);
    };

    Signal signal((size_t) toSamples(seconds), 0.0f);
    std::vector<double> phases(10, 0.0);
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const auto t = (double) i / DefaultSoundSynth::SAMPLE_RATE;
        // Glides from 1 towards rise: with a rise of 1.3 the factor is about 1.19 after 0.12 s.
        // The vibrato then moves the pitch by 2 % either way.
        const auto glide = 1.0 + (rise - 1.0) * (1.0 - std::exp(-t / 0.12));
        const auto f0 = pitch * glide * (1.0 + 0.02 * std::sin(TWO_PI * vibratoRate * t));
        double value = 0.0;
        for (size_t k = 0; k < phases.size(); ++k)
        {
            const auto f = f0 * (double) (k + 1);
            // Each harmonic keeps its own running phase, since glide and vibrato change its
            // frequency at every sample.
            phases[k] += TWO_PI * f / DefaultSoundSynth::SAMPLE_RATE;
            value += std::sin(phases[k]) * formant(f) / (double) (k + 1);
        }
        const auto gate = juce::jmin(1.0, t / 0.12, (seconds - t) / 0.35);
        signal[i] = (float) (value * juce::jmax(0.0, gate));
    }
    return signal;
}
} // namespace

juce::AudioBuffer<float> DefaultSoundSynth::render(Sound sound) const
{
    auto buffer = [sound]
    {
        switch (sound)
        {
            case Sound::applause:
                return applause();
            case Sound::jingle:
                return jingle();
            case Sound::drumRoll:
                return drumRoll();
            case Sound::bell:
                return bell();
            case Sound::whoosh:
                return whoosh();
            case Sound::cheer:
                return cheer();
            case Sound::buzzer:
                return buzzer();
            case Sound::countdown:
                return countdown();
        }
        // Reached only by a value that matches none of the cases; the empty buffer passes through
        // finish unchanged.
        return silence(0.0);
    }();
    finish(buffer);
    return buffer;
}

juce::AudioBuffer<float> DefaultSoundSynth::applause()
{
    juce::Random random(0x0a9901);
    auto out = silence(3.6);
    addClaps(out, random, 110.0, 1.0f);
    // The curve has to come before the swell: it measures the level over the whole buffer, and the
    // fades would lower that reading and then be bent by the curve themselves.
    softenPeaks(out, 0.3f);
    swell(out, 0.3, 1.3);
    return out;
}

juce::AudioBuffer<float> DefaultSoundSynth::jingle()
{
    auto out = silence(2.6);
    const std::initializer_list<Partial> glockenspiel{
        {1.0, 1.0, 0.9}, {2.0, 0.3, 0.4}, {3.0, 0.1, 0.25}, {4.16, 0.05, 0.12}};
    // C6, E6, G6 and C7, a rising major arpeggio. The chord below repeats the first three an
    // octave higher, and its 2.1 s from 0.5 s on fill the buffer exactly.
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};

    for (int i = 0; i < 4; ++i)
        addPanned(out, 0.11 * i, strike(notes[i], 1.6, glockenspiel), -0.45f + 0.3f * (float) i, 0.7f);

    // The closing chord rings longer.
    for (int i = 0; i < 3; ++i)
        addPanned(out, 0.5, strike(notes[i] * 2.0, 2.1, {{1.0, 1.0, 1.2}, {2.0, 0.2, 0.4}}), -0.3f + 0.3f * (float) i,
                  0.35f);
    return out;
}

juce::AudioBuffer<float> DefaultSoundSynth::drumRoll()
{
    juce::Random random(0x0d7011);
    auto out = silence(3.9);
    constexpr double ROLL_END = 2.0;

    auto interval = 0.085;
    auto leftHand = true;
    // The interval shrinks before it is added, so the first gap is about 0.081 s. After roughly a
    // second the gaps reach the floor of 0.032 s, about 31 strokes a second, while the velocity
    // keeps growing from 0.25 to nearly 1.
    for (auto t = 0.0; t < ROLL_END; t += interval)
    {
        const auto velocity = (float) (0.25 + 0.75 * t / ROLL_END);
        addPanned(out, t, snareHit(random, velocity), leftHand ? -0.15f : 0.15f, 0.5f);
        interval = juce::jmax(0.032, interval * 0.95);
        leftHand = !leftHand;
    }

    addPanned(out, ROLL_END + 0.05, snareHit(random, 1.0f), 0.0f, 0.6f);
    addPanned(out, ROLL_END + 0.05, kick(), 0.0f, 0.9f);
    // Two separate cymbals, each with noise of its own, sound wide; one signal panned to both
    // sides would sound as if it came from the middle.
    addPanned(out, ROLL_END + 0.05, cymbal(random, 1.8), -0.6f, 0.5f);
    addPanned(out, ROLL_END + 0.05, cymbal(random, 1.8), 0.6f, 0.5f);
    return out;
}

juce::AudioBuffer<float> DefaultSoundSynth::bell()
{
    // A two-note door chime, "ding-dong".
    auto out = silence(3.4);
    const std::initializer_list<Partial> bar{
        {1.0, 1.0, 2.2}, {2.0, 0.4, 1.3}, {2.76, 0.25, 0.9}, {5.4, 0.1, 0.45}, {8.93, 0.04, 0.2}};
    // Both notes end exactly with the buffer, while their longest partial still rings at about a
    // fifth or more of its level. The fade at the end of finish closes that tail.
    addPanned(out, 0.0, strike(659.25, 3.4, bar), -0.25f, 0.6f);
    addPanned(out, 0.6, strike(523.25, 2.8, bar), 0.25f, 0.6f);
    return out;
}

juce::AudioBuffer<float> DefaultSoundSynth::whoosh()
{
    juce::Random random(0x0a1105);
    constexpr double LENGTH = 1.6;
    auto out = silence(LENGTH);
    constexpr int CONTROL_STEP = 64;

    for (int channel = 0; channel < 2; ++channel)
    {
        auto air = noise(random, LENGTH);
        // Both filters live outside the loop, so their state carries over from chunk to chunk and
        // only the coefficients change; new ones per chunk would click at each boundary.
        juce::IIRFilter first, second;
        for (size_t start = 0; start < air.size(); start += CONTROL_STEP)
        {
            // The band sweeps up and back down as the sound passes by.
            const auto u = (double) start / (double) air.size();
            // The centre runs from 300 Hz up to 3600 Hz halfway through and back; a quarter of the
            // way in it is about 1300 Hz.
            const auto centre = 300.0 * std::pow(12.0, std::pow(std::sin(juce::MathConstants<double>::pi * u), 1.5));
            const auto coefficients = juce::IIRCoefficients::makeBandPass(DefaultSoundSynth::SAMPLE_RATE, centre, 1.8);
            first.setCoefficients(coefficients);
            second.setCoefficients(coefficients);
            // The last chunk may be shorter than CONTROL_STEP.
            const auto count = (int) juce::jmin((size_t) CONTROL_STEP, air.size() - start);
            first.processSamples(air.data() + start, count);
            second.processSamples(air.data() + start, count);
        }

        for (size_t i = 0; i < air.size(); ++i)
        {
            // Passing from left to right.
            const auto u = (double) i / (double) air.size();
            const auto level = std::pow(std::sin(juce::MathConstants<double>::pi * u), 2.0);
            const auto side = channel == 0 ? std::cos(u * juce::MathConstants<double>::halfPi)
                                           : std::sin(u * juce::MathConstants<double>::halfPi);
            // The 0.35 keeps the far side audible: the left channel's factor goes from 1 through
            // about 0.81 in the middle to 0.35 at the end, and the right channel mirrors it. The
            // squared sine in level makes the sound start from silence and peak halfway.
            out.setSample(channel, (int) i, (float) (air[i] * level * (0.35 + 0.65 * side)));
        }
    }
    return out;
}

juce::AudioBuffer<float> DefaultSoundSynth::cheer()
{
    juce::Random random(0x0c4ee2);
    constexpr double LENGTH = 3.4;
    auto out = silence(LENGTH);

    for (int voice = 0; voice < 18; ++voice)
    {
        const auto start = random.nextDouble() * 0.6;
        // Limits the voice to what is left of the buffer, so its own release is heard in full
        // instead of being cut by addPanned. A voice starting at 0.6 s that draws 2.9 s gets 2.8
        // s.
        const auto seconds = juce::jmin(LENGTH - start, 1.6 + random.nextDouble() * 1.3);
        addPanned(out, start, crowdVoice(random, seconds), random.nextFloat() * 1.6f - 0.8f, 0.12f);
    }

    for (int channel = 0; channel < 2; ++channel)
    {
        auto murmur = noise(random, LENGTH);
        filter(murmur, juce::IIRCoefficients::makeBandPass(DefaultSoundSynth::SAMPLE_RATE, 1000.0, 0.6));
        out.addFrom(channel, 0, murmur.data(), (int) murmur.size(), 0.25f);
    }

    addClaps(out, random, 18.0, 0.6f);
    swell(out, 0.35, 1.1);
    return out;
}

juce::AudioBuffer<float> DefaultSoundSynth::buzzer()
{
    // Two slightly detuned reedy tones beat against each other: the "wrong answer" buzz.
    auto out = silence(0.9);
    // The fundamentals lie 3.5 Hz apart and beat at that rate, their third harmonics at 10.5 Hz.
    // The narrow pan leaves both tones in both channels, so the beating is also heard in each one
    // alone.
    for (auto [frequency, pan] : {std::pair{155.0, -0.2f}, {158.5, 0.2f}})
        addPanned(out, 0.0,
                  gatedTone(frequency, 0.9,
                            {{1.0, 1.0, 0.0},
                             {3.0, 0.21, 0.0},
                             {5.0, 0.105, 0.0},
                             {7.0, 0.066, 0.0},
                             {9.0, 0.046, 0.0},
                             {11.0, 0.035, 0.0},
                             {13.0, 0.027, 0.0}},
                            0.01, 0.08),
                  pan, 0.5f);
    return out;
}

juce::AudioBuffer<float> DefaultSoundSynth::countdown()
{
    auto out = silence(3.9);
    const std::initializer_list<Partial> beep{{1.0, 1.0, 0.0}, {2.0, 0.12, 0.0}};
    for (int i = 0; i < 3; ++i)
        addPanned(out, (double) i, gatedTone(880.0, 0.16, beep, 0.004, 0.03), 0.0f, 0.6f);
    // The fourth tone, on second 3, is an octave higher and longer, which sets it apart from the
    // three before it.
    addPanned(out, 3.0, gatedTone(1760.0, 0.7, beep, 0.004, 0.12), 0.0f, 0.6f);
    return out;
}

void DefaultSoundSynth::finish(juce::AudioBuffer<float>& buffer)
{
    // Even loudness across the bank, without letting a peak come near full scale.
    const auto peak = buffer.getMagnitude(0, buffer.getNumSamples());
    const auto rms =
        juce::jmax(buffer.getRMSLevel(0, 0, buffer.getNumSamples()), buffer.getRMSLevel(1, 0, buffer.getNumSamples()));
    // The smaller gain wins. A peak of 0.5 with an RMS of 0.1 allows 1.68 and 1.6, so the RMS
    // target is met; with a peak of 1.0 the limit is 0.84 and the sound stays below the target.
    // Silence is left alone, as both divisions need a level.
    if (peak > 0.0f && rms > 0.0f)
        buffer.applyGain(juce::jmin(PEAK_LEVEL / peak, TARGET_RMS / rms));

    const auto length = buffer.getNumSamples();
    // Short ramps make both ends start and stop at zero without a click. Limiting them to the
    // length keeps them inside a very short or empty buffer.
    const auto fadeIn = juce::jmin(length, toSamples(0.002));
    const auto fadeOut = juce::jmin(length, toSamples(0.015));
    buffer.applyGainRamp(0, fadeIn, 0.0f, 1.0f);
    buffer.applyGainRamp(length - fadeOut, fadeOut, 1.0f, 0.0f);
}
} // namespace Orvantis
