/*
 * Looks up what the export panes need from outside: the connected model, -1 without a device, and
 * the background colour, taken from the main scheme when a pane's look-and-feel is not an
 * OrvantisLookAndFeel.
 */
#include "UI/Export/ExportDialogServices.h"
#include "MIDI/MarluneManager.h"
#include "UI/Common/OrvantisLookAndFeel.h"

namespace Orvantis
{

int ExportDialogServices::getConnectedModel() const
{
    return device != nullptr ? device->getConnectedProductIndex() : -1;
}

void paintExportPaneBackground(juce::Component& pane, juce::Graphics& g)
{
    const auto* lookAndFeel = dynamic_cast<OrvantisLookAndFeel*>(&pane.getLookAndFeel());
    const auto& scheme =
        lookAndFeel != nullptr ? lookAndFeel->getCurrentColourScheme() : OrvantisLookAndFeel::getMainColourScheme();
    g.fillAll(scheme.getUIColour(OrvantisLookAndFeel::UIColour::windowBackground));
}

} // namespace Orvantis
