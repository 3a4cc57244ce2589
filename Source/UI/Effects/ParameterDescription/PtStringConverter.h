#pragma once

#include "UI/Effects/ParameterDescription/IStringConverter.h"

namespace FABB
{

/** "pt!control!text": one control value with a word of its own, such as "pt!0!-INF". It is one
    choice; typed text selects it when it is the beginning of the word ignoring case ("-", "-inf"),
    or any text at all in the last converter of a list.
*/
class PtStringConverter final : public IStringConverter
{
public:
    PtStringConverter(const std::vector<std::string>& fields, bool isLast);

    bool IsDiscrete() const override { return true; }
    int GetDiscreteCount() const override { return 1; }
    std::vector<std::string> GetDiscreteStrings() const override { return {text}; }
    bool ControlToDiscreteIndex(float control, int* index) const override;
    bool DiscreteIndexToControl(int index, float* control) const override;
    bool Format(float control, std::string* out) const override;
    bool Parse(const std::string& in, float* control) const override;

private:
    bool Matches(float control) const;

    float controlPoint = 0;
    std::string text;
    bool last;
};

} // namespace FABB
