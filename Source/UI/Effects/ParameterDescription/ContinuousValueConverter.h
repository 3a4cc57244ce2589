#pragma once

#include "UI/Effects/ParameterDescription/IValueConverter.h"
#include "UI/Effects/ParameterDescription/RangeMapping.h"

#include <string>
#include <vector>

namespace FABB
{

/** A value converter along a linear or exponential curve between a control range and a native
    range: the common body of LinValueConverter and ExpValueConverter.
*/
class ContinuousValueConverter : public IValueConverter
{
public:
    /** fields are the item's "!" fields: the kind, the control range, the native range. */
    ContinuousValueConverter(RangeMapping::Curve curve, const std::vector<std::string>& fields, bool isLast);

    bool ControlToNative(float control, float* native) const override;
    bool NativeToControl(float native, float* control) const override;

private:
    RangeMapping mapping;
    bool last;
};

} // namespace FABB
