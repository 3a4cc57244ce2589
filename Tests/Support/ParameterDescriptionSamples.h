#pragma once

// Parameter descriptions in the shapes the effect editors use: every converter kind, point values
// before a curve, ratios shown through their inverse, a choice list, and one SI display. Plain
// text, so the fuzzer (built without the framework) shares them with the tests.

namespace halden::test
{
inline constexpr const char* parameterDescriptionSamples[] = {
    "\tGate Attack Time;msec\t0~1;N0.1\texp!0~1!0.0003~0.2\texp!0~1!0.3~200!%.1f,x!%f,x",
    "\tThreshold;dB\t0~1;N-40\tlin!0~1!-90~0\tlin!0~1!-90~0!%.2f,x!%f,x",
    "\tThreshold;dB\t0~1;N10^(-6/20)\texp!0~1!0.01~1\tlin!0~1!-40~0!%.2f,x!%f,x",
    "\tRatio\t0~1;N0.5\tpt!0!0; exp!0~1!0.01~0.95\tpt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x",
    "\tLow-shelf gain;dB\t0~1;N0\tlin!0~1!-20~20\tlin!0~1!-20~20!%.2f,x!%f,x",
    "\tLow-shelf freq;Hz\t0~1;N80\texp!0~1!20~20000\texp!0~1!20~20000!%.0f,x!%f,x",
    "\tRoom Size\t0~1;N0.3\tlin!0~1!0~1\tlin!0~1!1~11!%.0f,x!%f,x",
    "\tWet Level;dB\t0~1;N1/3\tpt!0!0; exp!0~1!0.001/3~1/3\tpt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x",
    "\tTime;msec\t0~1;N150\tlin!0~1!1~1000\tlin!0~1!1~1000!%.1f,x!%f,x",
    "\tSpeed;Hz\t0~1;N0.4\tpt!0!0; exp!0~1!0.1-%epsf~16\tpt!0!0.0; exp!0~1!0.1-%epsf~16!%.1f,x!%f,x",
    "\tPitch;Semitones\t0~1;N0\tlin!0~1!-24~24\tlin!0~1!-24~24!%.0f,x!%f,x",
    "\tLPF/HPF\t0~1;1\tenum!0~1!0,1\tenum!0~1!LPF,HPF",
    "\tCorner;Hz\t0~1;N1000\texp!0~1!20~20000\texp!0~1!20~20000!%.4k,x!%k,x",
};
} // namespace halden::test
