/*
 * Turns a fader position and a balance into left and right gains and ramps each block of audio
 * towards them. The setters write to the parameters, and getCurrentGains reads the parameters back
 * for every block. The gains a block ends on are kept in lastGains as the start of the next ramp.
 */
#include "Engine/plugins/VolumeAndPanPlugin.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"

namespace engine
{

VolumeAndPanPlugin::VolumeAndPanPlugin(PluginCreationInfo info) : Plugin(info)
{
    volume.referTo(state, IDs::volume, getUndoManager(), defaultSliderPosition);
    pan.referTo(state, IDs::pan, getUndoManager(), 0.0f);

    volParam = addParam(
        "volume", "Volume", {0.0f, 1.0f},
        [](float position) { return juce::Decibels::toString(sliderPositionToDb(position), 1, minimumDb); },
        [](const juce::String& text) { return dbToSliderPosition(text.getFloatValue()); });
    panParam = addParam("pan", "Pan", {-1.0f, 1.0f});

    volParam->attachToCurrentValue(volume);
    panParam->attachToCurrentValue(pan);
}

VolumeAndPanPlugin::~VolumeAndPanPlugin()
{
    notifyListenersOfDeletion();
    // The parameters are reference-counted and can outlive this object, but the cached values they
    // are attached to cannot.
    volParam->detachFromCurrentValue();
    panParam->detachFromCurrentValue();
}

juce::ValueTree VolumeAndPanPlugin::create(Edit& edit)
{
    juce::ValueTree v(IDs::PLUGIN);
    v.setProperty(IDs::type, xmlTypeName, nullptr);
    edit.createNewItemID().writeID(v, nullptr);
    v.setProperty(IDs::enabled, true, nullptr);
    v.setProperty(IDs::volume, defaultSliderPosition, nullptr);
    v.setProperty(IDs::pan, 0.0f, nullptr);
    return v;
}

void VolumeAndPanPlugin::setSliderPos(float position)
{
    volParam->setParameter(position, juce::sendNotification);
}

void VolumeAndPanPlugin::setVolumeDb(float dB)
{
    setSliderPos(dbToSliderPosition(dB));
}

void VolumeAndPanPlugin::setPan(float newPan)
{
    panParam->setParameter(newPan, juce::sendNotification);
}

VolumeAndPanPlugin::ChannelGains VolumeAndPanPlugin::getCurrentGains() const
{
    // Within a thousandth of a dB of 0 the gain is exactly 1, so the default fader is bit-true.
    auto dB = getVolumeDb();
    auto gain = std::abs(dB) < 1.0e-3f ? 1.0f : dbToGain(dB);
    auto balance = getPan();
    // Balance only turns down the opposite side: at 0 dB, a pan of 0.5 gives left 0.5 and right 1.
    return {balance > 0.0f ? gain * (1.0f - balance) : gain, balance < 0.0f ? gain * (1.0f + balance) : gain};
}

void VolumeAndPanPlugin::initialise(const PlaybackInitialisationInfo&)
{
    // Without this the first block would ramp from the default gains or from those of an earlier
    // playback.
    lastGains = getCurrentGains();
}

void VolumeAndPanPlugin::applyToBuffer(const PluginRenderContext& context)
{
    auto* buffer = context.destBuffer;

    if (buffer == nullptr)
        return;

    auto gains = getCurrentGains();
    buffer->applyGainRamp(0, context.bufferStartSample, context.bufferNumSamples, lastGains.left, gains.left);

    if (buffer->getNumChannels() > 1)
        buffer->applyGainRamp(1, context.bufferStartSample, context.bufferNumSamples, lastGains.right, gains.right);

    lastGains = gains;
}

float VolumeAndPanPlugin::sliderPositionToDb(float position)
{
    // Positions below about 0.005 come out under -100 dB, which dbToGain turns into silence just
    // as it does for position 0.
    return position > 0.0f ? 20.0f * std::log(position) + 6.0f : minimumDb;
}

float VolumeAndPanPlugin::dbToSliderPosition(float dB)
{
    // The inverse of the fader law: -14 dB gives exp(-1), about 0.368, and anything above +6 dB
    // stops at position 1.
    return dB <= minimumDb ? 0.0f : std::min(1.0f, std::exp((dB - 6.0f) / 20.0f));
}

float VolumeAndPanPlugin::dbToGain(float dB)
{
    return dB <= minimumDb ? 0.0f : std::pow(10.0f, dB / 20.0f);
}

} // namespace engine
