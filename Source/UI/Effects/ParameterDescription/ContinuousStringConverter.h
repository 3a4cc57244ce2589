#pragma once

#include "UI/Effects/ParameterDescription/IStringConverter.h"
#include "UI/Effects/ParameterDescription/PrintFormat.h"
#include "UI/Effects/ParameterDescription/RangeMapping.h"
#include "UI/Effects/ParameterDescription/ScanFormat.h"

namespace FABB
{

/** A string converter along a linear or exponential curve between the control range and a display
    range, printing and reading the display value through its own formats: the common body of
    LinStringConverter and ExpStringConverter. It offers no choices.
*/
class ContinuousStringConverter : public IStringConverter
{
public:
    /** fields are the item's "!" fields: the kind, the control range, the display range, the print
        field (format, then one expression per conversion, separated by ",") and the scan field
        (format, "," and one expression; x when the expression is missing). */
    ContinuousStringConverter(RangeMapping::Curve curve, const std::vector<std::string>& fields, bool isLast);

    bool IsDiscrete() const override { return false; }
    int GetDiscreteCount() const override { return 0; }
    std::vector<std::string> GetDiscreteStrings() const override { return {}; }
    bool ControlToDiscreteIndex(float, int*) const override { return false; }
    bool DiscreteIndexToControl(int, float*) const override { return false; }

    bool Format(float control, std::string* out) const override;

    /** A value typed beyond the curve's reach (0 on an exponential scale) answers the largest finite
        control value of its sign, which the caller's clamp takes to that end of the range. */
    bool Parse(const std::string& in, float* control) const override;

private:
    RangeMapping mapping;
    PrintFormat printFormat;
    ScanFormat scanFormat;
    bool last;
};

} // namespace FABB
