#pragma once

#include "UI/Common/DialogService.h"
#include "UI/Common/WebAddressLauncher.h"

namespace Orvantis
{

/** The dialog service of the running application: the look-and-feel's alert windows and the
    framework's file choosers, all launched asynchronously, never in a modal loop, and a
    launcher for web addresses. Message thread only. */
class JuceDialogService : public DialogService
{
public:
    explicit JuceDialogService(std::unique_ptr<WebAddressLauncher> webAddressLauncher);

    void showMessageBox(const juce::MessageBoxOptions& options, std::function<void(int)> onResult) override;
    void chooseFiles(const FileChooserRequest& request,
                     std::function<void(const juce::Array<juce::URL>&)> onChosen) override;
    bool openWebAddress(const juce::URL& address) override;

    /** The framework's chooser flags for a request's mode. */
    static int getBrowserFlags(const FileChooserRequest& request);

    /** Where the framework's chooser for a request's parent goes: the content of that parent's
        window (or the window itself), so every chooser opens at full size over the window. */
    static juce::Component* getChooserParent(juce::Component* requested);

private:
    std::unique_ptr<WebAddressLauncher> launcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(JuceDialogService)
};

} // namespace Orvantis
