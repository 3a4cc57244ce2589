/*
 * Defines identifiers whose text is the C++ name itself, turned into a string by the macro, so
 * renaming one changes the stored document format.
 */
#include "Core/IDs.h"

namespace Orvantis::IDs
{

#define ORVANTIS_DEFINE_ID(identifier) const juce::Identifier identifier(#identifier);

ORVANTIS_DEFINE_ID(PADASSIGN)
ORVANTIS_DEFINE_ID(BANK)
ORVANTIS_DEFINE_ID(PAD)
ORVANTIS_DEFINE_ID(name)
ORVANTIS_DEFINE_ID(filename)
ORVANTIS_DEFINE_ID(playmethod)
ORVANTIS_DEFINE_ID(advanced)
ORVANTIS_DEFINE_ID(color)
ORVANTIS_DEFINE_ID(volume)
ORVANTIS_DEFINE_ID(stereo)
ORVANTIS_DEFINE_ID(additional)

#undef ORVANTIS_DEFINE_ID

} // namespace Orvantis::IDs
