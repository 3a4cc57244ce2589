#pragma once

#include "UI/Effects/ParameterDescription/EnumSpread.h"
#include "UI/Effects/ParameterDescription/IStringConverter.h"

namespace FABB
{

/** "enum!cLo~cHi!text0,text1,...": k choices spread evenly over the control range, such as
    "enum!0~1!LPF,HPF".

    Typed text selects the best-matching choice: equal, then equal ignoring case, then equal over the
    shorter length, then that ignoring case; the first of equal matches wins, so text that matches
    nothing selects the first choice.
*/
class EnumStringConverter final : public IStringConverter
{
public:
    EnumStringConverter(const std::vector<std::string>& fields, bool isLast);

    bool IsDiscrete() const override { return true; }
    int GetDiscreteCount() const override { return spread.GetCount(); }
    std::vector<std::string> GetDiscreteStrings() const override { return texts; }
    bool ControlToDiscreteIndex(float control, int* index) const override;
    /** The last converter of a list takes an index beyond its choices, or a negative one, as its last. */
    bool DiscreteIndexToControl(int index, float* control) const override;
    bool Format(float control, std::string* out) const override;
    bool Parse(const std::string& in, float* control) const override;

private:
    std::vector<std::string> texts;
    EnumSpread spread;
    bool last;
};

} // namespace FABB
