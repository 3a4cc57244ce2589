#pragma once

#include <string>
#include <vector>

namespace FABB
{

/** Maps a control value (a slider position) to the text shown to the user, and typed text back; a
    discrete converter also offers a fixed set of choices, each with an index of its own.

    A description holds an ordered list of these; the first that accepts answers. A converter that is
    not the last of its list refuses values outside its own range; the last one accepts every finite
    value. Non-finite control values are refused by every converter, none formats a display value
    that is not finite, and Parse never answers a non-finite control value, though the one it
    answers may lie beyond the control range: callers clamp it. Outputs are written only when the
    result is true.
*/
class IStringConverter
{
public:
    virtual ~IStringConverter() = default;

    virtual bool IsDiscrete() const = 0;
    /** The number of choices this converter offers; 0 for a continuous one. */
    virtual int GetDiscreteCount() const = 0;
    virtual std::vector<std::string> GetDiscreteStrings() const = 0;
    virtual bool ControlToDiscreteIndex(float control, int* index) const = 0;
    virtual bool DiscreteIndexToControl(int index, float* control) const = 0;
    virtual bool Format(float control, std::string* out) const = 0;
    virtual bool Parse(const std::string& in, float* control) const = 0;
};

} // namespace FABB
