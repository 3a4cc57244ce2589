#include "Engine/core/ProjectItemID.h"

namespace engine
{

juce::String ProjectItemID::toString() const
{
    return juce::String(project) + "_" + juce::String(item);
}

} // namespace engine
