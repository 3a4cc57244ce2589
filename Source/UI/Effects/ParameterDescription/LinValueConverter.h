#pragma once

#include "UI/Effects/ParameterDescription/ContinuousValueConverter.h"

namespace FABB
{

/** "lin!cLo~cHi!nLo~nHi": native values proportional to the control value. */
class LinValueConverter final : public ContinuousValueConverter
{
public:
    LinValueConverter(const std::vector<std::string>& fields, bool isLast)
        : ContinuousValueConverter(RangeMapping::Curve::Linear, fields, isLast)
    {
    }
};

} // namespace FABB
