/*
 * Converts between nominal and real time: at scale 0.1 a nominal 4000 ms sleeps for 400 real ones,
 * and now() advances ten times as fast.
 */
#include "MIDI/DeviceTiming.h"

DeviceTiming::DeviceTiming(double timeScale, int answerTimeout)
    : scale(timeScale > 0.0 ? timeScale : 1.0), answerTimeoutMs(juce::jmax(1, answerTimeout))
{
}

void DeviceTiming::sleep(int nominalMs) const { juce::Thread::sleep(toRealMs(nominalMs)); }

double DeviceTiming::now() const { return juce::Time::getMillisecondCounterHiRes() / scale; }

int DeviceTiming::toRealMs(double nominalMs) const { return juce::jmax(1, juce::roundToInt(nominalMs * scale)); }
