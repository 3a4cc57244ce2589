#include "UI/Effects/ParameterDescription/EnumStringConverter.h"

#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <algorithm>

namespace FABB
{
namespace
{
std::vector<std::string> ReadTexts(const std::string& list)
{
    auto texts = ParamUtil::Tokenize(list, ',');
    for (auto& text : texts)
        text = ParamUtil::Trim(text, ParamUtil::WhiteSpace);
    return texts;
}

int MatchScore(const std::string& entry, const std::string& typed)
{
    if (entry == typed)
        return 4;
    if (ParamUtil::EqualsIgnoringCase(entry, typed))
        return 3;
    const auto shorter = std::min(entry.size(), typed.size());
    const auto entryStart = entry.substr(0, shorter);
    const auto typedStart = typed.substr(0, shorter);
    if (entryStart == typedStart)
        return 2;
    return ParamUtil::EqualsIgnoringCase(entryStart, typedStart) ? 1 : 0;
}
} // namespace

EnumStringConverter::EnumStringConverter(const std::vector<std::string>& fields, bool isLast)
    : texts(ReadTexts(ParamUtil::FieldAt(fields, 2))), spread(ParamUtil::FieldAt(fields, 1), int(texts.size())),
      last(isLast)
{
}

bool EnumStringConverter::ControlToDiscreteIndex(float control, int* index) const
{
    return spread.ControlToIndex(control, last, index);
}

bool EnumStringConverter::DiscreteIndexToControl(int index, float* control) const
{
    if (last && (index < 0 || index >= spread.GetCount()))
        index = spread.GetCount() - 1;
    return spread.IndexToControl(index, control);
}

bool EnumStringConverter::Format(float control, std::string* out) const
{
    int index = 0;
    if (!spread.ControlToIndex(control, last, &index))
        return false;
    *out = texts[size_t(index)];
    return true;
}

bool EnumStringConverter::Parse(const std::string& in, float* control) const
{
    if (texts.empty())
        return false;
    size_t best = 0;
    int bestScore = -1;
    for (size_t i = 0; i < texts.size(); ++i)
    {
        const auto score = MatchScore(texts[i], in);
        if (score > bestScore)
        {
            best = i;
            bestScore = score;
        }
    }
    return spread.IndexToControl(int(best), control);
}

} // namespace FABB
