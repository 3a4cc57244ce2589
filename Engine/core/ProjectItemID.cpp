/*
 * Draws random item numbers and formats IDs as text.
 */
#include "Engine/core/ProjectItemID.h"

#include <limits>

namespace engine
{

ProjectItemID ProjectItemID::createNewID(int projectID)
{
    // nextInt excludes its bound, so the sum cannot overflow and is never 0, the default item
    // number.
    const auto item = 1 + juce::Random::getSystemRandom().nextInt(std::numeric_limits<int>::max() - 1);
    return {item, projectID};
}

juce::String ProjectItemID::toString() const
{
    return juce::String(project) + "_" + juce::String(item);
}

} // namespace engine
