/*
 * Checks the parameters of the effects through their setters and getters alone: the default,
 * clamping at both ends, and what NaN and the infinities do. The float parameters are reduced to a
 * common shape of two closures and a range, so one loop covers them all. The delay length, an
 * integer, and the filter mode, an enum, get tests of their own. No effect is prepared here, so
 * setters and getters have to work before prepare is called.
 */
#include <Engine/plugins/effects/dsp/ChorusDsp.h>
#include <Engine/plugins/effects/dsp/CompressorDsp.h>
#include <Engine/plugins/effects/dsp/DelayDsp.h>
#include <Engine/plugins/effects/dsp/EqualiserDsp.h>
#include <Engine/plugins/effects/dsp/FilterDsp.h>
#include <Engine/plugins/effects/dsp/PhaserDsp.h>
#include <Engine/plugins/effects/dsp/PitchShiftDsp.h>
#include <Engine/plugins/effects/dsp/ReverbDsp.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{

using namespace engine::dsp;

// NaN compares false with everything, itself included, so a clamp built on comparisons can let it
// through; that is why it is tested apart from the infinities.
constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

/** One parameter of one effect, reached through its public setter and getter. */
struct ParameterCase
{
    const char* name;
    // Both closures hold a reference to the effect, so a case must not outlive the object it was
    // made from.
    std::function<void(float)> set;
    std::function<float()> get;
    // The values the effect is expected to use, written out here and not read from it, so a
    // changed range or default has to be changed in the table as well.
    float minimum, maximum, defaultValue;
};

// Binds a setter and getter pair, given as member pointers, to one object. The effect's type is
// deduced from the arguments, and the getter has to be const.
template <typename Effect>
ParameterCase parameter(const char* name, Effect& effect, void (Effect::*setter)(float), float (Effect::*getter)() const,
                        float minimum, float maximum, float defaultValue)
{
    return { name, [&effect, setter](float v) { (effect.*setter)(v); }, [&effect, getter] { return (effect.*getter)(); },
             minimum, maximum, defaultValue };
}

// Does the same for setters and getters that take a band first; the band is captured by value, so
// the closures look like those of any other parameter.
template <typename Effect>
ParameterCase bandParameter(const char* name, Effect& effect, EqualiserDsp::Band band, void (Effect::*setter)(EqualiserDsp::Band, float),
                            float (Effect::*getter)(EqualiserDsp::Band) const, float minimum, float maximum, float defaultValue)
{
    return { name, [&effect, setter, band](float v) { (effect.*setter)(band, v); },
             [&effect, getter, band] { return (effect.*getter)(band); }, minimum, maximum, defaultValue };
}

TEST(EffectParameters, StartAtTheirDefaultsClampToTheirRangesAndIgnoreNaN)
{
    using Band = EqualiserDsp::Band;
    // One object per effect serves all of its rows. Each row leaves its parameter at the minimum,
    // and later rows still expect their own defaults, so the test also notices a setter that
    // disturbs another parameter or band. Setting the low shelf's frequency, for example, must
    // leave mid1 at 3000.
    EqualiserDsp eq;
    CompressorDsp compressor;
    ReverbDsp reverb;
    DelayDsp delay;
    ChorusDsp chorus;
    PhaserDsp phaser;
    PitchShiftDsp pitch;
    FilterDsp filter;

    // The ranges are in the setters' own units: the compressor's ratio is inverted, from 0 to
    // 0.95, and its threshold is a linear level, not decibels.
    const ParameterCase cases[] = {
        bandParameter("loFreq", eq, Band::lowShelf, &EqualiserDsp::setFrequency, &EqualiserDsp::getFrequency, 20, 20000, 80),
        bandParameter("loGain", eq, Band::lowShelf, &EqualiserDsp::setGainDb, &EqualiserDsp::getGainDb, -20, 20, 0),
        bandParameter("loQ", eq, Band::lowShelf, &EqualiserDsp::setQ, &EqualiserDsp::getQ, 0.1f, 4, 0.5f),
        bandParameter("midFreq1", eq, Band::mid1, &EqualiserDsp::setFrequency, &EqualiserDsp::getFrequency, 20, 20000, 3000),
        bandParameter("midGain1", eq, Band::mid1, &EqualiserDsp::setGainDb, &EqualiserDsp::getGainDb, -20, 20, 0),
        bandParameter("midQ1", eq, Band::mid1, &EqualiserDsp::setQ, &EqualiserDsp::getQ, 0.1f, 4, 0.5f),
        bandParameter("midFreq2", eq, Band::mid2, &EqualiserDsp::setFrequency, &EqualiserDsp::getFrequency, 20, 20000, 5000),
        bandParameter("midGain2", eq, Band::mid2, &EqualiserDsp::setGainDb, &EqualiserDsp::getGainDb, -20, 20, 0),
        bandParameter("midQ2", eq, Band::mid2, &EqualiserDsp::setQ, &EqualiserDsp::getQ, 0.1f, 4, 0.5f),
        bandParameter("hiFreq", eq, Band::highShelf, &EqualiserDsp::setFrequency, &EqualiserDsp::getFrequency, 20, 20000, 17000),
        bandParameter("hiGain", eq, Band::highShelf, &EqualiserDsp::setGainDb, &EqualiserDsp::getGainDb, -20, 20, 0),
        bandParameter("hiQ", eq, Band::highShelf, &EqualiserDsp::setQ, &EqualiserDsp::getQ, 0.1f, 4, 0.5f),
        parameter("threshold", compressor, &CompressorDsp::setThreshold, &CompressorDsp::getThreshold, 0.01f, 1, 0.501187f),
        parameter("ratio", compressor, &CompressorDsp::setRatio, &CompressorDsp::getRatio, 0, 0.95f, 0.5f),
        parameter("attack", compressor, &CompressorDsp::setAttackMs, &CompressorDsp::getAttackMs, 0.3f, 200, 100),
        parameter("release", compressor, &CompressorDsp::setReleaseMs, &CompressorDsp::getReleaseMs, 10, 300, 100),
        parameter("outputDb", compressor, &CompressorDsp::setOutputGainDb, &CompressorDsp::getOutputGainDb, -10, 24, 0),
        parameter("roomSize", reverb, &ReverbDsp::setRoomSize, &ReverbDsp::getRoomSize, 0, 1, 0.3f),
        parameter("damp", reverb, &ReverbDsp::setDamping, &ReverbDsp::getDamping, 0, 1, 0.5f),
        parameter("wet", reverb, &ReverbDsp::setWetLevel, &ReverbDsp::getWetLevel, 0, 1, 1.0f / 3.0f),
        parameter("dry", reverb, &ReverbDsp::setDryLevel, &ReverbDsp::getDryLevel, 0, 1, 0.5f),
        parameter("reverbWidth", reverb, &ReverbDsp::setWidth, &ReverbDsp::getWidth, 0, 1, 1),
        parameter("delayFeedback", delay, &DelayDsp::setFeedbackDb, &DelayDsp::getFeedbackDb, -30, 0, -6),
        parameter("delayMix", delay, &DelayDsp::setMixProportion, &DelayDsp::getMixProportion, 0, 1, 0.3f),
        parameter("depthMs", chorus, &ChorusDsp::setDepthMs, &ChorusDsp::getDepthMs, 0.1f, 20, 3),
        parameter("speedHz", chorus, &ChorusDsp::setSpeedHz, &ChorusDsp::getSpeedHz, 0.1f, 10, 1),
        parameter("chorusWidth", chorus, &ChorusDsp::setWidth, &ChorusDsp::getWidth, 0, 1, 0.5f),
        parameter("mixProportion", chorus, &ChorusDsp::setMixProportion, &ChorusDsp::getMixProportion, 0, 1, 0.5f),
        parameter("rate", phaser, &PhaserDsp::setRateHz, &PhaserDsp::getRateHz, 0, 16, 0.4f),
        parameter("depth", phaser, &PhaserDsp::setDepthOctaves, &PhaserDsp::getDepthOctaves, 0.1f, 7, 5),
        parameter("phaserFeedback", phaser, &PhaserDsp::setFeedback, &PhaserDsp::getFeedback, 0, 0.99f, 0.7f),
        parameter("semitonesUp", pitch, &PitchShiftDsp::setSemitones, &PitchShiftDsp::getSemitones, -24, 24, 0),
        parameter("frequency", filter, &FilterDsp::setFrequency, &FilterDsp::getFrequency, 10, 22000, 4000),
    };

    for (const auto& c : cases)
    {
        // Adds the parameter's name to each failure inside the loop, which would otherwise show
        // only numbers.
        SCOPED_TRACE(c.name);
        // Has to come before the writes below, which replace the default.
        EXPECT_FLOAT_EQ(c.get(), c.defaultValue);

        // A quarter of the way up: 5015 for a range of 20 to 20000. In each row this differs from
        // the default and from both ends, so a setter that does nothing is caught by the first
        // write.
        const auto inside = c.minimum + 0.25f * (c.maximum - c.minimum);
        // The order matters, because a NaN row expects whatever the row before it left behind. The
        // first NaN must leave the inside value, and the last one the minimum that -infinity was
        // clamped to. Inserting or moving a row means checking the expectation of the NaN that
        // follows it.
        const struct { float input, expected; } writes[] = {
            { inside, inside },
            { nan, inside },                         // ignored: the last good value stays
            { c.maximum + 1000, c.maximum },
            { c.minimum - 1000, c.minimum },
            { infinity, c.maximum },
            { -infinity, c.minimum },
            { -nan, c.minimum },
        };

        for (const auto& write : writes)
        {
            c.set(write.input);
            EXPECT_FLOAT_EQ(c.get(), write.expected) << "after setting " << write.input;
        }
    }
}

TEST(EffectParameters, DelayLengthIsWholeMillisecondsWithinRange)
{
    DelayDsp delay;
    EXPECT_EQ(delay.getLengthMs(), 150);

    // Zero and negative lengths end at 1 ms, never at 0, and 5000 ends at 1000. All writes go to
    // the same delay, so the final 437 also shows that a clamped write does not block a later
    // valid one.
    for (const auto& [input, expected] : { std::pair { 1, 1 }, { 0, 1 }, { -5, 1 }, { 1000, 1000 }, { 5000, 1000 }, { 437, 437 } })
    {
        delay.setLengthMs(input);
        EXPECT_EQ(delay.getLengthMs(), expected) << input;
    }
}

TEST(EffectParameters, FilterModeDefaultsToLowPass)
{
    FilterDsp filter;
    EXPECT_EQ(filter.getMode(), FilterDsp::Mode::lowPass);
    // Not the default, so the getter must reflect the write.
    filter.setMode(FilterDsp::Mode::highPass);
    EXPECT_EQ(filter.getMode(), FilterDsp::Mode::highPass);
}

} // namespace
