/*
 * Fills itself with the edit panel, which it builds from the engine and services it is given and
 * stretches over its whole area.
 */
#include "UI/Common/MainPanel.h"

namespace Orvantis
{

MainPanel::MainPanel(engine::Engine& engine, ProjectManager& projects, DialogService& dialogs, IconStore& icons,
                     MarluneManager& device)
    : editPanel(engine, projects, dialogs, icons, device)
{
    addAndMakeVisible(editPanel);
}

void MainPanel::resized()
{
    editPanel.setBounds(getLocalBounds());
}

} // namespace Orvantis
