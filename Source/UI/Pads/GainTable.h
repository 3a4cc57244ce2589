#pragma once

#include <array>

namespace Orvantis
{

/** The level steps of the pad wave editor, in dB and rising order: -150, then -120 to -56 by 8,
    -52 to -32 by 4, -30 to -20 by 2 and -19 to +10 by 1. The lane's level line stands only on
    these steps; the conversions link a level to the position of the edit's master fader.
*/
struct GainTable
{
    static constexpr int SIZE = 52;

    static const std::array<float, SIZE>& getLevels();

    /** The first index whose step lies within 0.001 dB of `dB`, or -1. */
    static int findIndex(double dB);

    /** The largest step that is not above `dB`; the lowest step for anything below it. */
    static float snapDown(float dB);

    /** The master fader position for a level: e^((dB - 6) / 20), so 0 dB is 0.7408182. */
    static float levelToFaderPosition(float dB);

    /** The level of a fader position, or `silentLevel` for a closed fader. */
    static double faderPositionToLevel(float position, double silentLevel);
};

} // namespace Orvantis
