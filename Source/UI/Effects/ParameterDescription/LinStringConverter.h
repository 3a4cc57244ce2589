#pragma once

#include "UI/Effects/ParameterDescription/ContinuousStringConverter.h"

namespace FABB
{

/** "lin!cLo~cHi!dLo~dHi!print!scan": display values proportional to the control value, for example
    "lin!0~1!-20~20!%.2f,x!%f,x" shows -20.00 to 20.00. */
class LinStringConverter final : public ContinuousStringConverter
{
public:
    LinStringConverter(const std::vector<std::string>& fields, bool isLast)
        : ContinuousStringConverter(RangeMapping::Curve::Linear, fields, isLast)
    {
    }
};

} // namespace FABB
