#pragma once

#include "Core/Pad.h"
#include "UI/Common/DialogService.h"
#include "UI/Pads/BaseButton.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** A pad's button on the pad page, and the place to drop a sound onto the pad: a file dragged from
    the file browser's tree or from the system is converted into the project's "Sound Pad" folder
    and assigned. A drop onto a pad that already has a sound or a special effect asks first.
*/
class PadButton : public BaseButton, public juce::FileDragAndDropTarget, public juce::DragAndDropTarget
{
public:
    PadButton(const juce::String& name, std::shared_ptr<Pad>, engine::Engine&, DialogService&);
    ~PadButton() override;

    const std::shared_ptr<Pad> pad;

    bool isInterestedInDragSource(const SourceDetails&) override;
    void itemDropped(const SourceDetails&) override;
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    /** Converts the file and gives it to the pad once the conversion succeeded. */
    void assignFile(const juce::File& file);

    static constexpr const char* NORMALIZE_SETTING = "PAD_NormalizeAtAssigning";

private:
    void assignAfterAsking(const juce::File& file);

    engine::Engine& engine;
    DialogService& dialogs;

    JUCE_DECLARE_WEAK_REFERENCEABLE(PadButton)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadButton)
};

} // namespace Orvantis
