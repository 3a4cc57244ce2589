/*
 * Accepts an audio file dragged from the file tree or from outside the application and makes it
 * the pad's sound. Both drops meet in assignAfterAsking, which asks before replacing a sound, and
 * continue in assignFile, which copies the file to the sound pad directory and sets the pad when
 * that is done. The pad is shared, so it can be updated even after the button is gone.
 */
#include "UI/Pads/PadButton.h"

#include "Core/FileUtilities.h"
#include "Pads/CopyFilesToSoundPadDirectoryThread.h"
#include "UI/Edit/FileTreeComponent.h"

namespace Orvantis
{

namespace
{
juce::File getDraggedTreeFile(const juce::DragAndDropTarget::SourceDetails& details)
{
    // A drag from any other component gives an empty File.
    if (auto* tree = dynamic_cast<FileTreeComponent*>(details.sourceComponent.get()))
        return tree->getSelectedFile(0);

    return {};
}
} // namespace

PadButton::PadButton(const juce::String& name, std::shared_ptr<Pad> padToShow, engine::Engine& engineToUse,
                     DialogService& dialogService)
    : BaseButton(name), pad(std::move(padToShow)), engine(engineToUse), dialogs(dialogService)
{
}

PadButton::~PadButton() = default;

bool PadButton::isInterestedInDragSource(const SourceDetails& details)
{
    return isAudioFile(engine.getAudioFileFormatManager(), getDraggedTreeFile(details), true);
}

void PadButton::itemDropped(const SourceDetails& details)
{
    assignAfterAsking(getDraggedTreeFile(details));
}

bool PadButton::isInterestedInFileDrag(const juce::StringArray& files)
{
    // Only a single file is accepted, which is why filesDropped can take the first entry without
    // checking.
    return files.size() == 1 && isAudioFile(engine.getAudioFileFormatManager(), juce::File(files[0]), false);
}

void PadButton::filesDropped(const juce::StringArray& files, int, int)
{
    assignAfterAsking(juce::File(files[0]));
}

void PadButton::assignAfterAsking(const juce::File& file)
{
    // The pad counts as free only when both its filename and its advanced value are empty; then no
    // question is asked.
    if (pad->filename.get().isEmpty() && pad->advanced.get().isEmpty())
    {
        assignFile(file);
        return;
    }

    // Replacing a sound the user chose is never silent, wherever the new one came from.
    juce::WeakReference<PadButton> weakThis(this);
    dialogs.askOkCancel(
        juce::MessageBoxIconType::QuestionIcon, {}, juce::translate("Overwrite the current file. Are you sure?"),
        [weakThis, file](bool ok)
        {
            // The button may have been deleted by the time the answer arrives, so the weak
            // reference is checked before use.
            if (ok && weakThis != nullptr)
                weakThis->assignFile(file);
        },
        juce::translate("OK"), juce::translate("Cancel"), this);
}

void PadButton::assignFile(const juce::File& file)
{
    // The setting is read at each assignment, so a change applies from the next file on.
    const bool normalize = engine.getApplicationSettings().getBoolValue(NORMALIZE_SETTING, false);
    auto target = pad; // the pad outlives a button the page rebuilds meanwhile

    copyFilesToSoundPadDirectoryWithProgress(
        {file}, normalize,
        [target](const juce::Result& result, const juce::Array<juce::File>& converted)
        {
            // No converted file is no sound: the pad keeps the one it had.
            if (result.wasOk() && !converted.isEmpty())
                target->assignFile(converted.getFirst());
        });
}

} // namespace Orvantis
