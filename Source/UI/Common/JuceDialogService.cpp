#include "UI/Common/JuceDialogService.h"
#include "Core/FileUtilities.h"

namespace Orvantis
{

JuceDialogService::JuceDialogService(std::unique_ptr<WebAddressLauncher> webAddressLauncher)
    : launcher(std::move(webAddressLauncher))
{
    jassert(launcher != nullptr);
}

void JuceDialogService::showMessageBox(const juce::MessageBoxOptions& options, std::function<void(int)> onResult)
{
    juce::AlertWindow::showAsync(options, std::move(onResult));
}

juce::Component* JuceDialogService::getChooserParent(juce::Component* requested)
{
    if (requested == nullptr)
        return nullptr;

    // The framework's chooser lives inside its parent and is cut to it, so one asked for by a
    // small widget would be a sliver of it: it opens over the whole of the widget's window.
    auto* window = requested->getTopLevelComponent();
    if (auto* framed = dynamic_cast<juce::ResizableWindow*>(window))
        if (auto* content = framed->getContentComponent())
            return content;
    return window;
}

void JuceDialogService::chooseFiles(const FileChooserRequest& request,
                                    std::function<void(const juce::Array<juce::URL>&)> onChosen)
{
    auto chooser = std::make_shared<juce::FileChooser>(request.title, request.initialFileOrDirectory, request.patterns,
                                                       true, false, getChooserParent(request.parent));

    // The chooser keeps itself alive through the callback's copy until the user has finished.
    showFileChooser(chooser, getBrowserFlags(request),
                    [chooser, onChosen = std::move(onChosen)](const juce::FileChooser& finished)
                    { onChosen(finished.getURLResults()); });
}

bool JuceDialogService::openWebAddress(const juce::URL& address)
{
    return launcher->launch(address);
}

int JuceDialogService::getBrowserFlags(const FileChooserRequest& request)
{
    using Flags = juce::FileBrowserComponent::FileChooserFlags;
    using Mode = FileChooserRequest::Mode;

    switch (request.mode)
    {
        case Mode::openFiles:
            return Flags::openMode | Flags::canSelectFiles | Flags::canSelectMultipleItems;
        case Mode::saveFile:
            return Flags::saveMode | Flags::canSelectFiles |
                   (request.warnAboutOverwriting ? Flags::warnAboutOverwriting : 0);
        case Mode::chooseFolder:
            return Flags::openMode | Flags::canSelectDirectories;
        case Mode::openFile:
            break;
    }

    return Flags::openMode | Flags::canSelectFiles;
}

} // namespace Orvantis
