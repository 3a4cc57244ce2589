#pragma once

#include "UI/Effects/ParameterDescription/ContinuousStringConverter.h"

namespace FABB
{

/** "exp!cLo~cHi!dLo~dHi!print!scan": display values growing geometrically with the control value;
    both display ends must be above zero. */
class ExpStringConverter final : public ContinuousStringConverter
{
public:
    ExpStringConverter(const std::vector<std::string>& fields, bool isLast)
        : ContinuousStringConverter(RangeMapping::Curve::Exponential, fields, isLast)
    {
    }
};

} // namespace FABB
