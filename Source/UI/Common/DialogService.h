#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** What a file chooser is asked for: the dialog's title, where it starts, which files it offers
    and what the user picks. */
struct FileChooserRequest
{
    enum class Mode
    {
        openFile,  ///< one existing file
        openFiles, ///< one or more existing files
        saveFile,  ///< a file to write, existing or not
        chooseFolder
    };

    Mode mode = Mode::openFile;
    juce::String title;
    juce::File initialFileOrDirectory;
    juce::String patterns;             ///< such as "*.wav;*.mp3"; empty offers every file
    juce::Component* parent = nullptr; ///< the asker; the chooser opens over its window
    bool warnAboutOverwriting = true;  ///< save mode only
};

/** The one way the user interface talks to the user outside its windows: message boxes,
    questions, file choosers and web addresses.

    The application owns the real one and hands it down from owner to component; tests hand a
    scripted one instead, so no test ever waits on a dialog. Every answer arrives later, on the
    message thread, through the callback: callers never block. Message thread only.
*/
class DialogService
{
public:
    virtual ~DialogService() = default;

    /** Shows a message box built from `options` (icon, title, message, one to three buttons,
        associated component). `onResult` gets the pressed button's value: with one button 0;
        with two, 1 for the first and 0 for the second; with three, 1, 2 and 0. */
    virtual void showMessageBox(const juce::MessageBoxOptions& options, std::function<void(int)> onResult) = 0;

    /** Lets the user choose; `onChosen` gets the chosen files or folder, nothing on cancel. */
    virtual void chooseFiles(const FileChooserRequest& request,
                             std::function<void(const juce::Array<juce::URL>&)> onChosen) = 0;

    /** Opens the address in the user's browser; false when it was refused or nothing started. */
    virtual bool openWebAddress(const juce::URL& address) = 0;

    /** A box with an "OK" button; `onClosed`, when set, runs once it has gone. */
    void showMessage(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                     juce::Component* associatedComponent = nullptr, std::function<void()> onClosed = {});

    /** An "OK" / "Cancel" question (or other texts); `onAnswer` gets true for the first button. */
    void askOkCancel(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                     std::function<void(bool)> onAnswer, const juce::String& okText = {},
                     const juce::String& cancelText = {}, juce::Component* associatedComponent = nullptr);

    /** The three answers of a yes / no / cancel question, as the message box reports them. */
    enum YesNoCancel
    {
        cancelled = 0,
        yes = 1,
        no = 2
    };

    /** A question with three buttons; `onAnswer` gets which one was pressed (Escape cancels). */
    void askYesNoCancel(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                        const juce::String& yesText, const juce::String& noText, const juce::String& cancelText,
                        std::function<void(YesNoCancel)> onAnswer, juce::Component* associatedComponent = nullptr);
};

} // namespace Orvantis
