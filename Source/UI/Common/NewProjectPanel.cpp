/*
 * Builds the new-project form in code and turns its fields into one call of onCreate. The Create
 * button, Return in a field and Return elsewhere on the form all end in create(), which lets the
 * static checkFields decide, then dismisses the dialog before it reports. The folder chooser
 * answers later and only writes into the location field, so its choice passes the same checks as
 * typed text.
 */
#include "UI/Common/NewProjectPanel.h"

#include "Core/FileUtilities.h"

namespace
{
constexpr float FIELD_FONT_HEIGHT = 20.0f;
} // namespace

NewProjectPanel::NewProjectPanel(bool duplicate, Orvantis::DialogService& dialogService) : dialogs(dialogService)
{
    setName("NewProjectPanel");

    addLabel(labelProjectName, "labelProjectName", "Project Name", {138, 104, 120, 24});
    addEditor(textEditorProjectName, "textEditorProjectName", {295, 104, 310, 30});
    addLabel(labelProjectLocation, "labelProjectLocation", "Project Location", {138, 157, 120, 30});
    addEditor(textEditorProjectLocation, "textEditorProjectLocation", {294, 157, 269, 30});
    textEditorProjectLocation.setText(Orvantis::getDefaultProjectsDirectory().getFullPathName(), false);

    // The parts after the @ are style tags that the look-and-feel searches for in the component
    // name; the caption is a separate argument.
    addButton(textButtonRefLocation, "textButtonRefLocation@rectangle", "...", {574, 157, 30, 30},
              [this] { chooseLocation(); });
    addButton(textButtonCreate, "textButtonCreare@positive@default", juce::translate("Create"), {473, 272, 131, 44},
              [this] { create(); });
    addButton(textButtonCancel, "textButtonCancel", juce::translate("Cancel"), {138, 272, 131, 44},
              [this] { cancel(); });

    blankTrackNamesToggle.setName("new toggle button");
    blankTrackNamesToggle.setButtonText(juce::translate("Blank Track Name"));
    blankTrackNamesToggle.setBounds(461, 221, 150, 24);
    blankTrackNamesToggle.setClickingTogglesState(true);
    blankTrackNamesToggle.setToggleState(false, juce::dontSendNotification);
    // In duplication mode the toggle stays hidden and off, so create() hands on false. It is added
    // below with addChildComponent because addAndMakeVisible would show it again.
    blankTrackNamesToggle.setVisible(!duplicate);
    addChildComponent(blankTrackNamesToggle);

    setWantsKeyboardFocus(true);
    setSize(WIDTH, HEIGHT);
}

NewProjectPanel::~NewProjectPanel() = default;

void NewProjectPanel::addLabel(juce::Label& label, const juce::String& name, const juce::String& text,
                               juce::Rectangle<int> bounds)
{
    label.setName(name);
    label.setText(juce::translate(text), juce::dontSendNotification);
    label.setFont(juce::Font(FIELD_FONT_HEIGHT, juce::Font::plain).withTypefaceStyle("Regular"));
    label.setJustificationType(juce::Justification::centredRight);
    label.setEditable(false, false, false);
    label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    label.setBounds(bounds);
    addAndMakeVisible(label);
}

// Takes text that is already translated, unlike addLabel, so the "..." caption goes in as it is.
void NewProjectPanel::addButton(juce::TextButton& button, const juce::String& name, const juce::String& text,
                                juce::Rectangle<int> bounds, std::function<void()> onClick)
{
    button.setName(name);
    button.setButtonText(text);
    button.setBounds(bounds);
    button.onClick = std::move(onClick);
    addAndMakeVisible(button);
}

void NewProjectPanel::addEditor(juce::TextEditor& editor, const juce::String& name, juce::Rectangle<int> bounds)
{
    editor.setName(name);
    editor.setMultiLine(false);
    editor.setReturnKeyStartsNewLine(false);
    editor.setReadOnly(false);
    editor.setScrollbarsShown(true);
    editor.setCaretVisible(true);
    editor.setPopupMenuEnabled(true);
    editor.setFont(juce::Font(FIELD_FONT_HEIGHT));
    // Return typed in a field arrives here; keyPressed covers Return when the form itself gets the
    // key.
    editor.onReturnKey = [this] { create(); };
    editor.setBounds(bounds);
    addAndMakeVisible(editor);
}

NewProjectPanel::Check NewProjectPanel::checkFields(const juce::String& typedName, const juce::String& location)
{
    const char* enterName = "Enter Project name";

    // The raw text is tested first, then the legal form of it: "a/b" becomes "ab" and goes on,
    // while "///" becomes empty and is refused with the same message.
    if (typedName.isEmpty())
        return {{}, enterName};

    // Only characters a file name may not hold are removed; a name of nothing else is no name.
    auto name = juce::File::createLegalFileName(typedName);
    if (name.isEmpty())
        return {{}, enterName};

    // A relative location would depend on the program's working folder.
    if (!juce::File::isAbsolutePath(location))
        return {{}, "Enter the full path of the Project location"};

    // The test looks for a file or a folder of that name, since either would be in the way of the
    // project folder.
    if (juce::File(location).getChildFile(name).exists())
        return {{}, "Project Already exist"};

    if (name.startsWithChar('.'))
        return {{}, "You cannot create a project that starts with \".\"."};

    return {name, {}};
}

void NewProjectPanel::create()
{
    // Everything the callback needs is copied into locals before the dialog is dismissed, because
    // the fields may be deleted with it.
    const auto location = textEditorProjectLocation.getText();
    const auto blankTrackNames = blankTrackNamesToggle.getToggleState();
    const auto check = checkFields(textEditorProjectName.getText(), location);

    if (check.refusal.isNotEmpty())
    {
        dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, juce::translate(check.refusal));
        return;
    }

    // The callback may outlive this form: the dialog is deleted once its modal state ends.
    auto callback = onCreate;

    if (auto* dialog = findDialog())
        dialog->exitModalState(0);

    if (callback)
        callback(check.name, location, blankTrackNames);
}

bool NewProjectPanel::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::returnKey)
        return false;

    create();
    return true;
}

void NewProjectPanel::chooseLocation()
{
    Orvantis::FileChooserRequest request;
    request.mode = Orvantis::FileChooserRequest::Mode::chooseFolder;
    request.title = juce::translate("Choose Location");
    request.initialFileOrDirectory = Orvantis::getDefaultProjectsDirectory();
    request.parent = this;

    // The chooser may answer after the form is gone, so the callback holds a pointer that turns
    // null with it.
    juce::Component::SafePointer<NewProjectPanel> safeThis(this);
    dialogs.chooseFiles(request,
                        [safeThis](const juce::Array<juce::URL>& chosen)
                        {
                            // An empty list means nothing was chosen, and the location typed so
                            // far stays.
                            if (safeThis == nullptr || chosen.isEmpty())
                                return;

                            safeThis->textEditorProjectLocation.setText(chosen[0].getLocalFile().getFullPathName(),
                                                                        true);
                        });
}

void NewProjectPanel::cancel()
{
    // The form's own dialog, so that Cancel never closes another window that happens to be active.
    if (auto* dialog = findDialog())
        dialog->userTriedToCloseWindow();
    else if (auto* active = juce::TopLevelWindow::getActiveTopLevelWindow())
        active->userTriedToCloseWindow();
}

juce::DialogWindow* NewProjectPanel::findDialog()
{
    // Null when the form is not inside a dialog window: create() then only reports, and cancel()
    // turns to the active window.
    return dynamic_cast<juce::DialogWindow*>(getTopLevelComponent());
}
