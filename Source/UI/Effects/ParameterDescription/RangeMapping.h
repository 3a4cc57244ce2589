#pragma once

#include <string>

namespace FABB
{

/** The formulas between a control range and a native or display range that the linear and
    exponential converters share; spans and reciprocals are computed once, so that a conversion is a
    few 32-bit multiplications. An exponential mapping needs both ends of its other range above zero.
*/
class RangeMapping
{
public:
    enum class Curve
    {
        Linear,
        Exponential
    };

    /** Both ranges are "low~high" texts of expressions; ends that fail to evaluate stay 0. */
    RangeMapping(Curve curve, const std::string& controlRange, const std::string& otherRange);

    bool IsControlInRange(float control) const { return controlLow <= control && control <= controlHigh; }
    bool IsOtherInRange(float other) const { return otherLow <= other && other <= otherHigh; }

    float ControlToOther(float control) const;
    float OtherToControl(float other) const;

private:
    Curve curve;
    float controlLow = 0, controlHigh = 0, otherLow = 0, otherHigh = 0;
    float controlSpan = 0, controlSpanReciprocal = 0;
    // Of the values for a linear curve, of their logarithms for an exponential one.
    float otherSpan = 0, otherSpanReciprocal = 0;
    float otherLowReciprocal = 0;
};

} // namespace FABB
