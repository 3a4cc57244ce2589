#pragma once

#include <clocale>
#include <locale.h>

namespace FABB
{

/** Makes the calling thread use the "C" locale while it lives, then restores the thread's locale.

    Descriptions and typed values always use a decimal point, whatever the user's locale; the C
    library's formatted input and output and its number reading follow the thread's locale, so every
    call into them from this library stands inside one of these. Only the calling thread is affected.
*/
class ScopedCLocale
{
public:
    ScopedCLocale();
    ~ScopedCLocale();

    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous;
};

} // namespace FABB
