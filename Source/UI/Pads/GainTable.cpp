/*
 * Builds the table of level steps once, on first use, and searches it for matches, besides
 * converting between levels and fader positions.
 */
#include "UI/Pads/GainTable.h"

#include <cmath>

namespace Orvantis
{

namespace
{
constexpr double MATCH_TOLERANCE_DB = 0.001;

std::array<float, GainTable::SIZE> makeLevels()
{
    // The parts must fill the array exactly: 1 + 9 + 6 + 6 + 30 = 52, which is SIZE. Changing a
    // range means changing SIZE too.
    std::array<float, GainTable::SIZE> levels{};
    size_t i = 0;
    levels[i++] = -150.0f;

    for (int dB = -120; dB <= -56; dB += 8)
        levels[i++] = (float) dB;
    for (int dB = -52; dB <= -32; dB += 4)
        levels[i++] = (float) dB;
    for (int dB = -30; dB <= -20; dB += 2)
        levels[i++] = (float) dB;
    for (int dB = -19; dB <= 10; ++dB)
        levels[i++] = (float) dB;

    return levels;
}
} // namespace

const std::array<float, GainTable::SIZE>& GainTable::getLevels()
{
    static const auto levels = makeLevels();
    return levels;
}

int GainTable::findIndex(double dB)
{
    const auto& levels = getLevels();

    for (int i = 0; i < SIZE; ++i)
        if (std::abs(levels[(size_t) i] - dB) <= MATCH_TOLERANCE_DB)
            return i;

    return -1;
}

float GainTable::snapDown(float dB)
{
    const auto& levels = getLevels();

    // Searching from the top makes the first step that fits the largest one: -21.5 passes -20 and
    // stops at -22.
    for (int i = SIZE - 1; i >= 0; --i)
        if (levels[(size_t) i] <= dB)
            return levels[(size_t) i];

    return levels.front();
}

float GainTable::levelToFaderPosition(float dB)
{
    // A level so low that the gain becomes 0 gives a closed fader, avoiding the logarithm of 0. A
    // level of 6 dB gives position 1.
    const auto gain = std::pow(10.0, dB * 0.05);
    return gain > 0.0 ? (float) std::exp((20.0 * std::log10(gain) - 6.0) * 0.05) : 0.0f;
}

double GainTable::faderPositionToLevel(float position, double silentLevel)
{
    // The natural logarithm undoes the exponential above: position 1 gives 6 dB again.
    return position > 0.0f ? 20.0 * std::log((double) position) + 6.0 : silentLevel;
}

} // namespace Orvantis
