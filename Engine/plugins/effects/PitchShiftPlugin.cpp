/*
 * Binds one automatable parameter, in semitones around a default of 0 (no shift), to the pitch
 * shifter's DSP setter.
 */
#include "Engine/plugins/effects/PitchShiftPlugin.h"

#include "Engine/core/IDs.h"

namespace engine
{

PitchShiftPlugin::PitchShiftPlugin(PluginCreationInfo info) : DspEffectPlugin(info)
{
    semitones = addBoundParameter(semitonesValue, IDs::semitonesUp, "semitones up", {-24.0f, 24.0f}, 0.0f,
                                  [this](float v) { dsp.setSemitones(v); });
}

} // namespace engine
