#pragma once

#include "UI/Common/Clock.h"
#include "UI/Common/DialogService.h"

#include <juce_data_structures/juce_data_structures.h>

namespace Orvantis
{

class MarluneManager;

/** What the export dialog and its panes need from their owner. */
struct ExportDialogServices
{
    DialogService& dialogs;
    juce::PropertiesFile& settings;   // the upload addresses live here
    MarluneManager* device = nullptr; // null: no device link
    const Clock& clock = Clock::getSystemClock();
    juce::File workingFolder = juce::File::getCurrentWorkingDirectory(); // where the choosers start
    juce::Component::SafePointer<juce::Component> mainWindow = {};       // the popups centre on it; null: on the dialog

    /** -1 none, 0 the four-input model, 1 the two-input model. */
    int getConnectedModel() const;
};

/** Fills the whole pane with the first colour of the look-and-feel's scheme. */
void paintExportPaneBackground(juce::Component& pane, juce::Graphics& g);

} // namespace Orvantis
