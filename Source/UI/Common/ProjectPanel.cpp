#include "UI/Common/ProjectPanel.h"

namespace Orvantis
{

void ProjectPanel::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

} // namespace Orvantis
