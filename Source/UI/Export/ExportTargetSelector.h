#pragma once

#include "Export/ExportSizeAndPaths.h"
#include "UI/Export/ExportDialogServices.h"
#include "UI/Export/MarluneThread.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** Turns a settled export option into its target: a chosen file or folder, or the "PODCAST"
    folder of the device's card once the card has been handed over for writing. It checks the
    choice, asks before files are overwritten, and calls back only with a target that passed
    every check; every refusal leaves the export dialog as it was.

    Owned by the export dialog; a completion that arrives after the dialog has gone does nothing
    (and a card handed over for it is given back). Message thread only.
*/
class ExportTargetSelector
{
public:
    using Callback = std::function<void(const ExportOption&, const juce::URL&)>;

    /** `dialog` parents the choosers and boxes; `showPolyFilePane` brings the poly pane back. */
    ExportTargetSelector(engine::Edit& edit, const ExportDialogServices& services, juce::Component& dialog,
                         std::function<void()> showPolyFilePane);
    ~ExportTargetSelector();

    /** Returns at once; `callback` runs at most once, later, with the option and the target. */
    void select(const ExportOption& option, Callback callback);

    /** The name the choosers offer: the project's file name without its extension. */
    juce::String getExportBaseName() const;

    bool isHandingOverCard() const { return marluneThread != nullptr; }

    /** How large a poly file's fragment may be; tests make it small, as they do for the job. */
    void setBytesPerFragment(juce::int64 bytes) { bytesPerFragment = bytes; }

private:
    void selectStereoMix(const ExportOption&, Callback);
    void selectPolyFile(const ExportOption&, Callback);
    void selectPolyFileOnDevice(const ExportOption&, Callback);
    void selectWavFiles(const ExportOption&, Callback);
    void confirmFragments(const ExportOption&, const juce::URL& target, Callback);
    void confirmWavFiles(const ExportOption&, const juce::URL& folder, Callback);
    void onCardHandedOver(const std::shared_ptr<MarluneThread>&, const juce::Result&, const ExportOption&, Callback);

    void warn(const juce::String& text) const;
    FileChooserRequest makeRequest(FileChooserRequest::Mode, const juce::String& title, const juce::String& fileName,
                                   const juce::String& extension) const;
    /** Runs the chooser; `onChosen` gets the first URL, only when the dialog is still there. */
    void choose(const FileChooserRequest&, std::function<void(const juce::URL&)> onChosen);

    engine::Edit& edit;
    const ExportDialogServices& services;
    juce::Component& dialog;
    std::function<void()> showPolyFilePane;
    std::shared_ptr<MarluneThread> marluneThread;
    juce::int64 bytesPerFragment;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    JUCE_DECLARE_NON_COPYABLE(ExportTargetSelector)
};

} // namespace Orvantis
