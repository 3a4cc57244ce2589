#pragma once

#include <string>

namespace FABB
{

/** k entries spread evenly over a control range, the first at its low end and the last at its high
    end: the index arithmetic that the enumeration converters share.
*/
class EnumSpread
{
public:
    /** The range is a "low~high" text of expressions; ends that fail to evaluate stay 0. */
    EnumSpread(const std::string& controlRange, int count);

    int GetCount() const { return count; }

    /** The nearest entry's index, halves upwards; with clampFirst the control value is first limited
        to the range. Refused when the index names no entry or the control value is not finite. */
    bool ControlToIndex(float control, bool clampFirst, int* index) const;

    /** The control value of entry index (0 to count - 1); a single entry sits at the low end. */
    bool IndexToControl(int index, float* control) const;

private:
    float controlLow = 0, controlHigh = 0;
    float controlSpan = 0, controlSpanReciprocal = 0;
    int count;
    float lastIndex, lastIndexReciprocal;
};

} // namespace FABB
