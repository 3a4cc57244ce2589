#include "UI/Effects/ParameterDescription/ScopedCLocale.h"

namespace FABB
{
namespace
{
// Made once and kept for the program's lifetime; a failure leaves a null handle, with which
// uselocale only reports the current locale and changes nothing.
locale_t CLocale()
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale;
}
} // namespace

ScopedCLocale::ScopedCLocale() : previous(uselocale(CLocale())) {}

ScopedCLocale::~ScopedCLocale()
{
    uselocale(previous);
}

} // namespace FABB
