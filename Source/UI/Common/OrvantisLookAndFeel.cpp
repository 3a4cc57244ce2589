#include "UI/Common/OrvantisLookAndFeel.h"
#include "Core/AssetUtility.h"

namespace Orvantis
{

OrvantisLookAndFeel::ColourScheme::ColourScheme(juce::String schemeName,
                                                const std::array<juce::uint32, NUM_COLOURS>& argb)
    : name(std::move(schemeName))
{
    for (size_t i = 0; i < argb.size(); ++i)
        colours[i] = juce::Colour(argb[i]);
}

juce::Colour OrvantisLookAndFeel::ColourScheme::getColour(int index) const
{
    jassert(juce::isPositiveAndBelow(index, NUM_COLOURS));
    return colours[(size_t) juce::jlimit(0, NUM_COLOURS - 1, index)];
}

const OrvantisLookAndFeel::ColourScheme& OrvantisLookAndFeel::getMainColourScheme()
{
    static const ColourScheme scheme("Main Colour",
                                     {0xfff4f4f4, 0xffffffff, 0xff202020, 0xff696969, 0xffa9a9a9, 0xffd3d3d3,
                                      0xffe8e8e8, 0xff303030, 0xff1e90ff, 0xff4682b4, 0xffff4500, 0xffdc143c,
                                      0xff32cd32, 0xffffd700, 0xff000000, 0xff808080, 0xffc0c0c0, 0xff404040,
                                      0xfff0f8ff, 0xff2f4f4f, 0xff708090, 0xffb0c4de, 0xff5f9ea0, 0xffffffff});
    return scheme;
}

OrvantisLookAndFeel::OrvantisLookAndFeel() : currentScheme(getMainColourScheme())
{
    for (auto* path : {"Fonts/NotoSansCJKjp-Medium.otf", "Fonts/NotoSansCJKjp-Regular.otf",
                       "Fonts/NotoSansCJKjp-Bold.otf", "Fonts/NotoSans-Regular.ttf", "Fonts/NotoSans-Medium.ttf",
                       "Fonts/NotoSans-Bold.ttf"})
        typefaces.push_back(getTypeFaceFromAssets(path));

    const size_t CJK_REGULAR = 1;
    setDefaultSansSerifTypeface(typefaces[CJK_REGULAR]);
}

} // namespace Orvantis
