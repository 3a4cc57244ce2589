#include "UI/Edit/MeterLevelSum.h"

namespace Orvantis
{

void MeterLevelSum::add(double levelDb)
{
    // A cleared client reads -100 dB; counting that as 1e-5 would let sixteen silent meters
    // show a level of their own.
    if (levelDb > silenceDb)
        amplitude += std::pow(10.0, 0.05 * levelDb);
}

double MeterLevelSum::getDb() const
{
    return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : silenceDb;
}

} // namespace Orvantis
