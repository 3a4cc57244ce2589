#include "UI/Common/MainPanel.h"

namespace Orvantis
{

MainPanel::MainPanel(engine::Engine& engine, ProjectManager& projects, DialogService& dialogs, IconStore& icons,
                     MarluneManager& device)
    : editPanel(engine, projects, dialogs, icons, device)
{
    editPanel.onTogglePanel = [this] { toggleSecondChild(); };
    addAndMakeVisible(editPanel);
}

void MainPanel::setSecondChild(std::unique_ptr<juce::Component> child)
{
    secondChild = std::move(child);
    if (secondChild != nullptr)
        addChildComponent(*secondChild);
}

void MainPanel::toggleSecondChild()
{
    if (secondChild != nullptr)
        secondChild->setVisible(!secondChild->isVisible());
}

void MainPanel::resized()
{
    editPanel.setBounds(getLocalBounds());
}

} // namespace Orvantis
