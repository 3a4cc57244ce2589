/*
 * Maps a position in one range to the same relative position in another, directly or on a
 * logarithmic scale. The constructor derives spans and reciprocals from the parsed ends, and the
 * two conversions, which only read them, undo each other up to rounding.
 */
#include "UI/Effects/ParameterDescription/RangeMapping.h"

#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <cmath>

namespace FABB
{

RangeMapping::RangeMapping(Curve curveToUse, const std::string& controlRange, const std::string& otherRange)
    : curve(curveToUse)
{
    ParamUtil::ParseRange(controlRange, controlLow, controlHigh);
    ParamUtil::ParseRange(otherRange, otherLow, otherHigh);

    controlSpan = controlHigh - controlLow;
    controlSpanReciprocal = 1.0f / controlSpan;
    otherSpan = curve == Curve::Linear ? otherHigh - otherLow : std::log(otherHigh) - std::log(otherLow);
    otherSpanReciprocal = 1.0f / otherSpan;
    otherLowReciprocal = 1.0f / otherLow;
}

float RangeMapping::ControlToOther(float control) const
{
    if (curve == Curve::Linear)
        return (control - controlLow) * otherSpan * controlSpanReciprocal + otherLow;
    // With control 0~1 and other 20~20000 the span is ln 1000, about 6.908, so control 0.5 gives
    // 20 * exp(3.454), about 632, the geometric middle.
    return otherLow * std::exp((control - controlLow) * controlSpanReciprocal * otherSpan);
}

float RangeMapping::OtherToControl(float other) const
{
    if (curve == Curve::Linear)
        return (other - otherLow) * controlSpan * otherSpanReciprocal + controlLow;
    return std::log(other * otherLowReciprocal) * controlSpan * otherSpanReciprocal + controlLow;
}

} // namespace FABB
