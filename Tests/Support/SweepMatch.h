#pragma once

#include "Support/ReferenceResampler.h"

#include <vector>

namespace halden::test
{

/** Where a recording of a mix of sweeps lies on their time line, and how well they explain it.
    Sweeps repeat no moment, so a recording of any stretch of them has one place, found to a
    fraction of a sample, and a block lost or played twice puts the rest of the recording out of
    place: the residual jumps there. */
struct SweepMatch
{
    /** The sweeps' time at the recording's first sample. */
    double startTime = 0.0;
    /** Each sweep's gain in the recording, by least squares. */
    std::vector<double> gains;
    /** The worst window's RMS of recording minus fit, relative to the fit's RMS in that window. */
    double worstResidual = 1.0;
    /** Where that window starts, in the recording's samples. */
    int worstWindow = 0;
};

/** The recording's best fit by the sweeps with their start time within `searchSeconds` of
    `guessTime`: cross-correlation at whole samples, then a fraction of one. Windows of
    `windowSeconds` measure the residual. */
SweepMatch matchSweeps(const float* samples, int numSamples, double sampleRate, const std::vector<Sweep>& sweeps,
                       double guessTime, double searchSeconds, double windowSeconds = 0.01);

/** The sweep's time at a recording's first sample, judged by the frequencies the recording shows
    along its length: a guess for matchSweeps within a few tens of milliseconds. */
double estimateSweepTime(const float* samples, int numSamples, double sampleRate, const Sweep& sweep);

/** The frames of a recording from the first to the last sample above `threshold` on any
    channel; empty when none is. */
juce::Range<int> soundingPart(const juce::AudioBuffer<float>& audio, float threshold);

} // namespace halden::test
