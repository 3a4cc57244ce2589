#pragma once

#include "UI/Effects/ParameterDescription/ContinuousValueConverter.h"

namespace FABB
{

/** "exp!cLo~cHi!nLo~nHi": native values growing geometrically with the control value; both native
    ends must be above zero (a point converter before it takes a native 0). */
class ExpValueConverter final : public ContinuousValueConverter
{
public:
    ExpValueConverter(const std::vector<std::string>& fields, bool isLast)
        : ContinuousValueConverter(RangeMapping::Curve::Exponential, fields, isLast)
    {
    }
};

} // namespace FABB
