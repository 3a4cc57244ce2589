/*
 * Runs a noise gate or downward expander over a track's audio, with its settings kept on the
 * plug-in's tree. A property change arrives in valueTreePropertyChanged, and updateCoreFrom passes
 * the fresh value to a setter of Core, which turns seconds and decibels into per-sample numbers.
 * applyToBuffer hands each block to Core::process, where one envelope decides one gain for all
 * channels. The per-sample numbers depend on the sample rate, so initialise has Core derive them
 * again before it closes the gate.
 */
#include "Edit/NoiseGatePlugin.h"

#include <cmath>

namespace
{
const juce::Identifier rectattackID("rectattack"), rectreleaseID("rectrelease"), gateattackID("gateattack"),
    gatereleaseID("gaterelease"), thresholdID("threshold"), expandermodeID("expandermode");

constexpr float twoPi = 6.2831855f;

// Opening needs the envelope this far above the threshold, closing this far below it; in between
// the gate keeps its state.
constexpr float openingFactor = 1.1f, closingFactor = 0.9f;

// A NaN would pass through jlimit unchanged and, once in a coefficient, stay in the envelope until
// the next reset, so it takes the fallback. Infinity does too, rather than the nearer limit.
float clampedOr(float value, float low, float high, float fallback)
{
    return std::isfinite(value) ? juce::jlimit(low, high, value) : fallback;
}

juce::String timeToText(float seconds)
{
    return juce::String::formatted("%.1f ms", (double) seconds * 1000.0);
}

// Inverse of timeToText: "5.0 ms" gives 0.005 s. getFloatValue ignores the unit, so a bare number
// counts as milliseconds.
float textToTime(const juce::String& text)
{
    return text.getFloatValue() * 0.001f;
}

juce::String decibelsToText(float dB)
{
    return juce::String::formatted("%.2f dB", (double) dB);
}

float textToDecibels(const juce::String& text)
{
    return text.getFloatValue();
}
} // namespace

//==============================================================================
/** The processing state. The settings are written on the message thread and read by the audio
    thread, so they are atomics; the envelope and the gate's state belong to the audio thread. A
    change of mode asks the audio thread to close the gate at its next block.
*/
class NoiseGatePlugin::Core
{
public:
    void setSampleRate(double newRate)
    {
        // Written this way round so that NaN is refused along with zero and negative rates; the
        // previous rate then stays.
        if (!(newRate > 0.0))
            return;

        sampleRate = newRate;
        // The new rate is stored first because each setter reads it through timeInSamples. The
        // times themselves stay as they are; only the derived numbers change.
        setRectAttack(rectAttack);
        setRectRelease(rectRelease);
        setGateAttack(gateAttack);
        setGateRelease(gateRelease);
    }

    void setRectAttack(float seconds)
    {
        rectAttack = clampTime(seconds, 0.0003f);
        // process multiplies by twoPi again, so the step per sample comes out as 1 / samples: 0.01
        // s at 44100 Hz is 441 samples, a step of 1/441. timeInSamples returns at least 1, which
        // keeps the step near 1 at most and the envelope from overshooting.
        attackCoeff = 1.0f / (timeInSamples(rectAttack) * twoPi);
    }

    void setRectRelease(float seconds)
    {
        rectRelease = clampTime(seconds, 0.1f);
        releaseCoeff = 1.0f / (timeInSamples(rectRelease) * twoPi);
    }

    void setGateAttack(float seconds)
    {
        gateAttack = clampTime(seconds, 0.005f);
        gateAttackSamples = timeInSamples(gateAttack);
    }

    void setGateRelease(float seconds)
    {
        gateRelease = clampTime(seconds, 0.1f);
        gateReleaseSamples = timeInSamples(gateRelease);
    }

    void setThresholdDb(float dB)
    {
        // dB * 0.05 is dB / 20, the amplitude scale: -40 dB gives 10^-2 = 0.01. The lower limit of
        // -90 dB keeps the result above zero, so process can divide by it.
        auto linear = std::pow(10.0f, clampedOr(dB, minimumThresholdDb, maximumThresholdDb, -40.0f) * 0.05f);
        gateThreshold = linear;
        expanderThreshold = linear;
    }

    void setExpanderMode(bool shouldExpand)
    {
        expanderModeFlag = shouldExpand;
        lastGain = 0.0f;
        // The envelope is not cleared by this request, so a signal already above the opening level
        // starts a new attack ramp straight after the gate has closed.
        gateResetPending = true;
    }

    /** Closes the gate and empties the envelope; not while a block is being processed. */
    void resetState()
    {
        env = gateGain = gateTarget = 0.0f;
        lastGain = 0.0f;
        gateResetPending = false;
    }

    void process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
    {
        // Reads and clears the flag in one step, so a request made just afterwards is kept for the
        // next block.
        if (gateResetPending.exchange(false))
            gateTarget = gateGain = 0.0f;

        const auto numChannels = buffer.getNumChannels();
        auto* const* channels = buffer.getArrayOfWritePointers();
        const auto attackStep = attackCoeff.load() * twoPi, releaseStep = releaseCoeff.load() * twoPi;
        const auto expanding = expanderModeFlag.load();
        const auto threshold = gateThreshold.load(), inverseExpanderThreshold = 1.0f / expanderThreshold.load();
        float gain = 0.0f;

        for (int i = startSample; i < startSample + numSamples; ++i)
        {
            float sum = 0.0f;

            for (int c = 0; c < numChannels; ++c)
                sum += channels[c][i];

            // The sum is not averaged: two equal channels at 0.006 read as 0.012, which opens a
            // gate whose opening level is 0.011.
            const auto level = std::abs(sum);
            // Each sample closes a fixed fraction of the gap between envelope and level, by the
            // release step when falling and the attack step otherwise. With a step of 0.1 and a
            // steady level of 1 it goes 0.1, 0.19, 0.271.
            env += (level - env) * (level < env ? releaseStep : attackStep);

            if (expanding)
            {
                // At half the threshold the gain is 0.125, so a steady signal 6 dB below the
                // threshold comes out about 24 dB below it.
                auto ratio = env * inverseExpanderThreshold;
                gain = ratio < 1.0f ? ratio * ratio * ratio : 1.0f;
            }
            else
            {
                updateGate(threshold);
                gain = gateGain;
            }

            for (int c = 0; c < numChannels; ++c)
                channels[c][i] *= gain;
        }

        lastGain = gain;
    }

    float getLastGain() const { return lastGain; }

private:
    float clampTime(float seconds, float fallback) const { return clampedOr(seconds, minimumTime, maximumTime, fallback); }

    float timeInSamples(float seconds) const { return juce::jmax((float) (seconds * sampleRate.load()), 1.0f); }

    // Advances the gate by one sample, so it has to be called once per sample. With a threshold of
    // 0.01 the gate opens above 0.011 and closes below 0.009; the gap keeps a level hovering near
    // the threshold from switching it back and forth.
    void updateGate(float threshold)
    {
        if (gateTarget >= 1.0f && env < threshold * closingFactor)
        {
            gateTarget = 0.0f;
            // The slope is fixed when a ramp starts, so a time changed meanwhile counts from the
            // next ramp. 0.1 s at 44100 Hz gives 1/4410 per sample; a gate caught half open closes
            // in half the time.
            gateSlope = 1.0f / gateReleaseSamples.load();
        }
        else if (gateTarget < 1.0f && env > threshold * openingFactor)
        {
            gateTarget = 1.0f;
            gateSlope = 1.0f / gateAttackSamples.load();
        }

        // A fixed step per sample, so a full ramp takes exactly the attack or release time; the
        // last step lands on the target despite rounding.
        auto distance = gateTarget - gateGain;

        if (std::abs(distance) <= gateSlope * 1.001f)
            gateGain = gateTarget;
        else
            gateGain += distance > 0.0f ? gateSlope : -gateSlope;
    }

    // Audio thread.
    float env = 0.0f, gateSlope = 0.0f, gateGain = 0.0f, gateTarget = 0.0f;

    // Written on the message thread.
    std::atomic<float> attackCoeff{0.0f}, releaseCoeff{0.0f};
    std::atomic<float> gateAttackSamples{1.0f}, gateReleaseSamples{1.0f};
    std::atomic<float> gateThreshold{0.01f}, expanderThreshold{0.01f};
    std::atomic<double> sampleRate{44100.0};
    std::atomic<float> lastGain{0.0f};
    std::atomic<float> rectAttack{0.0003f}, rectRelease{0.1f}, gateAttack{0.005f}, gateRelease{0.1f};
    std::atomic<bool> expanderModeFlag{false}, gateResetPending{false};
};

//==============================================================================
NoiseGatePlugin::NoiseGatePlugin(engine::PluginCreationInfo info) : Plugin(info), core(std::make_unique<Core>())
{
    auto* undoManager = getUndoManager();
    rectAttackValue.referTo(state, rectattackID, undoManager, 0.0003f);
    rectReleaseValue.referTo(state, rectreleaseID, undoManager, 0.1f);
    gateAttackValue.referTo(state, gateattackID, undoManager, 0.005f);
    gateReleaseValue.referTo(state, gatereleaseID, undoManager, 0.1f);
    thresholdValue.referTo(state, thresholdID, undoManager, -40.0f);
    expanderMode.referTo(state, expandermodeID, undoManager, false);

    rectAttack = addTimeParameter(rectattackID.toString(), "Rectifier Attack Time", rectAttackValue);
    rectRelease = addTimeParameter(rectreleaseID.toString(), "Rectifier Release Time", rectReleaseValue);
    gateAttack = addTimeParameter(gateattackID.toString(), "Gate Attack Time", gateAttackValue);
    gateRelease = addTimeParameter(gatereleaseID.toString(), "Gate Release Time", gateReleaseValue);
    threshold = addParam(thresholdID.toString(), juce::translate("Threshold"),
                         {minimumThresholdDb, maximumThresholdDb, 0.0f, 1.0f}, decibelsToText, textToDecibels);
    threshold->attachToCurrentValue(thresholdValue);

    // Core's envelope coefficients start at 0, which would leave the envelope motionless, so the
    // stored settings are pushed once here without waiting for a property change.
    for (auto* id : {&rectattackID, &rectreleaseID, &gateattackID, &gatereleaseID, &thresholdID})
        updateCoreFrom(*id);

    core->setExpanderMode(expanderMode.get());
    core->resetState();
}

NoiseGatePlugin::~NoiseGatePlugin()
{
    notifyListenersOfDeletion();

    // The cached values are members of this class and are destroyed before the base class, so the
    // parameters let go of them while they still exist.
    for (auto* parameter : getAutomatableParameters())
        parameter->detachFromCurrentValue();
}

engine::AutomatableParameter::Ptr NoiseGatePlugin::addTimeParameter(const juce::String& paramID, const char* name,
                                                                    juce::CachedValue<float>& value)
{
    auto parameter = addParam(paramID, juce::translate(name), {minimumTime, maximumTime, 0.0f, 1.0f}, timeToText,
                              textToTime);
    parameter->attachToCurrentValue(value);
    return parameter;
}

juce::Array<juce::CachedValue<float>*> NoiseGatePlugin::getFloatValues()
{
    return {&rectAttackValue, &rectReleaseValue, &gateAttackValue, &gateReleaseValue, &thresholdValue};
}

float NoiseGatePlugin::getLastGain() const
{
    return core->getLastGain();
}

juce::String NoiseGatePlugin::getName()
{
    return juce::translate("NoiseGate");
}

juce::String NoiseGatePlugin::getShortName(int)
{
    return juce::translate("NG");
}

juce::String NoiseGatePlugin::getSelectableDescription()
{
    return juce::translate("NoiseGate Plugin");
}

void NoiseGatePlugin::initialise(const engine::PlaybackInitialisationInfo& info)
{
    core->setSampleRate(info.sampleRate);
    core->resetState();
}

void NoiseGatePlugin::reset()
{
    core->resetState();
}

void NoiseGatePlugin::applyToBuffer(const engine::PluginRenderContext& context)
{
    auto* buffer = context.destBuffer;

    if (buffer == nullptr)
        return;

    // Keeps the block inside the buffer: start 500 with 100 samples in a buffer of 512 leaves 12.
    // The start is limited first because the remaining room depends on it.
    const auto start = juce::jlimit(0, buffer->getNumSamples(), context.bufferStartSample);
    const auto numSamples = juce::jlimit(0, buffer->getNumSamples() - start, context.bufferNumSamples);
    core->process(*buffer, start, numSamples);
}

void NoiseGatePlugin::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == state)
        updateCoreFrom(property);

    Plugin::valueTreePropertyChanged(tree, property);
}

void NoiseGatePlugin::updateCoreFrom(const juce::Identifier& property)
{
    // The cached values may hear of the change after this plug-in does.
    auto read = [](juce::CachedValue<float>& value) {
        value.forceUpdateOfCachedValue();
        return value.get();
    };

    if (property == rectattackID)
        core->setRectAttack(read(rectAttackValue));
    else if (property == rectreleaseID)
        core->setRectRelease(read(rectReleaseValue));
    else if (property == gateattackID)
        core->setGateAttack(read(gateAttackValue));
    else if (property == gatereleaseID)
        core->setGateRelease(read(gateReleaseValue));
    else if (property == thresholdID)
        core->setThresholdDb(read(thresholdValue));
    else if (property == expandermodeID)
    {
        expanderMode.forceUpdateOfCachedValue();
        core->setExpanderMode(expanderMode.get());
    }
}

void NoiseGatePlugin::restorePluginStateFromValueTree(const juce::ValueTree& source)
{
    // A property absent from the source goes back to its default, so no setting of the previous
    // state survives a restore.
    for (auto* value : getFloatValues())
    {
        if (source.hasProperty(value->getPropertyID()))
            *value = (float) source[value->getPropertyID()];
        else
            value->resetToDefault();
    }

    if (source.hasProperty(expandermodeID))
        expanderMode = (bool) source[expandermodeID];
    else
        expanderMode.resetToDefault();

    // Comes last, so that the parameters pick up the restored values and not the old ones.
    for (auto* parameter : getAutomatableParameters())
        parameter->updateFromAttachedValue();
}
