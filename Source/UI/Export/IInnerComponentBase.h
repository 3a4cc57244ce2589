#pragma once

#include "UI/Export/ExportOptionUpdateService.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The base of the export dialog's panes: a component that edits the dialog's one option. */
class IInnerComponentBase : public juce::Component
{
public:
    explicit IInnerComponentBase(ExportOptionUpdateService* optionService) : service(optionService) {}

protected:
    ExportOptionUpdateService* const service;
};

} // namespace Orvantis
