#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** The master meters' reading: the amplitudes of every source added up, shown in decibels. */
class MeterLevelSum
{
public:
    /** A reading at or below this counts as silence and adds nothing. */
    static constexpr double silenceDb = -100.0;

    void add(double levelDb);

    /** 20 log10 of the sum, or the silence level when nothing was heard. */
    double getDb() const;

private:
    double amplitude = 0.0;
};

} // namespace Orvantis
