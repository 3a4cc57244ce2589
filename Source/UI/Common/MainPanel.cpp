#include "UI/Common/MainPanel.h"

namespace Orvantis
{

MainPanel::MainPanel()
{
    addAndMakeVisible(editPanel);
}

void MainPanel::resized()
{
    editPanel.setBounds(getLocalBounds());
}

} // namespace Orvantis
