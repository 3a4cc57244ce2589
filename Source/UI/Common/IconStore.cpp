/*
 * Answers from the map when it can; otherwise loads the image and stores it only if it is valid.
 */
#include "UI/Common/IconStore.h"
#include "Core/AssetUtility.h"

namespace Orvantis
{

juce::Image IconStore::get(const juce::String& assetPath)
{
    if (auto found = icons.find(assetPath); found != icons.end())
        return found->second;

    auto image = getImageFromAssets(assetPath.toRawUTF8());

    if (image.isValid())
        icons.emplace(assetPath, image);

    return image;
}

} // namespace Orvantis
