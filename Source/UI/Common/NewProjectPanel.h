#pragma once

#include "UI/Common/DialogService.h"

#include <functional>

/** The form in which the user names a new project, picks the folder its project folder goes in and
    chooses blank track names; in duplication mode the blank-names toggle is hidden and off.

    Create (the button, Return on the form or in either field) checks the fields, dismisses the
    form's dialog and hands the legal name, the location as typed and the toggle to onCreate; what
    is then made is the owner's business. A refused Create shows why and leaves the form as it is.
    Message thread only.
*/
class NewProjectPanel : public juce::Component, public juce::Button::Listener
{
public:
    NewProjectPanel(bool duplicate, Orvantis::DialogService&);
    ~NewProjectPanel() override;

    /** Name (legal as a file name), location and whether the tracks get blank names. */
    std::function<void(const juce::String&, const juce::String&, bool)> onCreate;

    /** What Create makes of the typed fields: the legal name, or the untranslated refusal. */
    struct Check
    {
        juce::String name;
        juce::String refusal;
    };

    /** The checks of Create, in order: a name (also after making it legal), an absolute location,
        nothing there yet, no leading dot. */
    static Check checkFields(const juce::String& typedName, const juce::String& location);

    /** Runs Create as the button does. */
    void create();

    juce::TextEditor& getNameEditor() { return textEditorProjectName; }
    juce::TextEditor& getLocationEditor() { return textEditorProjectLocation; }
    juce::Button& getCreateButton() { return textButtonCreate; }
    juce::Button& getCancelButton() { return textButtonCancel; }
    juce::Button& getLocationButton() { return textButtonRefLocation; }
    juce::ToggleButton& getBlankTrackNamesToggle() { return blankTrackNamesToggle; }

    bool keyPressed(const juce::KeyPress&) override;

    /** Every button acts through its click function. */
    void buttonClicked(juce::Button*) override {}

    static constexpr int WIDTH = 746;
    static constexpr int HEIGHT = 419;

private:
    void addLabel(juce::Label&, const juce::String& name, const juce::String& text, juce::Rectangle<int> bounds);
    void addButton(juce::TextButton&, const juce::String& name, const juce::String& text, juce::Rectangle<int> bounds,
                   std::function<void()> onClick);
    void addEditor(juce::TextEditor&, const juce::String& name, juce::Rectangle<int> bounds);
    void chooseLocation();
    void cancel();
    juce::DialogWindow* findDialog();

    Orvantis::DialogService& dialogs;

    juce::Label labelProjectName;
    juce::TextEditor textEditorProjectName;
    juce::Label labelProjectLocation;
    juce::TextEditor textEditorProjectLocation;
    juce::TextButton textButtonRefLocation;
    juce::TextButton textButtonCreate;
    juce::TextButton textButtonCancel;
    juce::ToggleButton blankTrackNamesToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NewProjectPanel)
};
