/*
 * Checks the new-project form on two levels: the field check on its own with a table of names and
 * locations, and the form in a window driven by clicks and keys. When the form accepts its fields
 * it passes name, location and toggle to a callback, which the fixture only records, so no project
 * is made. When it refuses, it shows a warning through the scripted dialogs and the callback stays
 * silent. A last test looks at the form's duplication mode without a window.
 */
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"

#include "Core/FileUtilities.h"
#include "UI/Common/NewProjectPanel.h"

#include <gtest/gtest.h>

namespace
{

using namespace halden::test;

// One row of the field check. A row with a refusal expects an empty legal name, and a row without
// one expects the name as it will be used.
struct FieldCase
{
    const char* name;
    const char* typedName;
    const char* location; // "@" stands for the test's folder
    const char* legalName;
    const char* refusal;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name;
// otherwise it would print the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormChecks : public testing::TestWithParam<FieldCase>
{
protected:
    FormChecks()
    {
        folder.getFile().createDirectory();
        // The "Exists" case needs this folder: the name "Taken" at "@" is refused because it is
        // already there.
        folder.getFile().getChildFile("Taken").createDirectory();
    }

    ~FormChecks() override { folder.getFile().deleteRecursively(); }

    juce::TemporaryFile folder;
};

TEST_P(FormChecks, RefuseWhatCannotNameANewProject)
{
    const auto& c = GetParam();
    // "@/not yet" becomes a full path to a folder that does not exist, while "Music/Shows" has no
    // "@" and stays relative.
    const auto location = juce::String(c.location).replace("@", folder.getFile().getFullPathName());

    auto check = NewProjectPanel::checkFields(c.typedName, location);
    EXPECT_EQ(check.refusal, juce::String(c.refusal));
    EXPECT_EQ(check.name, juce::String(c.legalName));
}

// The checks apply to the name after illegal characters are gone: "Show: 1/2?" becomes "Show 12",
// "///" becomes empty and gets the refusal for an empty name, and "::.hidden" becomes ".hidden"
// and is refused for its dot.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormChecks,
    testing::Values(FieldCase{"New", "Morning Show", "@", "Morning Show", ""},
                    FieldCase{"IllegalCharactersRemoved", "Show: 1/2?", "@", "Show 12", ""},
                    FieldCase{"MissingFolderIsFine", "Show", "@/not yet", "Show", ""},
                    FieldCase{"Empty", "", "@", "", "Enter Project name"},
                    FieldCase{"NothingLeftAfterLegalising", "///", "@", "", "Enter Project name"},
                    FieldCase{"EmptyLocation", "Show", "", "", "Enter the full path of the Project location"},
                    FieldCase{"RelativeLocation", "Show", "Music/Shows", "",
                              "Enter the full path of the Project location"},
                    FieldCase{"Exists", "Taken", "@", "", "Project Already exist"},
                    FieldCase{"LeadingDot", ".hidden", "@", "", "You cannot create a project that starts with \".\"."},
                    FieldCase{"DotBehindRemovedCharacters", "::.hidden", "@", "",
                              "You cannot create a project that starts with \".\"."}),
    [](const auto& info) { return std::string(info.param.name); });

/** The form in its own window, as its dialog shows it, with what Create hands on. */
class FormInput : public testing::Test
{
protected:
    FormInput()
    {
        form.onCreate = [this](const juce::String& name, const juce::String& location, bool blank) {
            created.push_back({name, location, blank});
        };
    }

    struct Created
    {
        juce::String name, location;
        bool blankTrackNames;
    };

    // The form is built with the dialogs and the harness with the form, so this order lets each be
    // destroyed before what it uses.
    ScriptedDialogService dialogs;
    NewProjectPanel form{false, dialogs};
    UiHarness ui{form};
    std::vector<Created> created;
};

TEST_F(FormInput, ReturnInEitherFieldOrOnTheFormCreatesWithTheToggle)
{
    ui.click(form.getBlankTrackNamesToggle());
    ui.click(form.getNameEditor());
    ui.typeText("Show A");
    ui.pressKey(juce::KeyPress(juce::KeyPress::returnKey));

    ui.click(form.getLocationEditor());
    ui.pressKey(juce::KeyPress(juce::KeyPress::returnKey));

    // With the focus on the form itself, neither editor gets the key. The fields keep their text
    // after each Create, so nothing is typed again.
    form.grabKeyboardFocus();
    ui.pressKey(juce::KeyPress(juce::KeyPress::returnKey));

    ASSERT_EQ(created.size(), 3u);
    for (const auto& c : created)
    {
        EXPECT_EQ(c.name, "Show A");
        // The test never types a location, so this is the value that the form starts with.
        EXPECT_EQ(c.location, Orvantis::getDefaultProjectsDirectory().getFullPathName());
        EXPECT_TRUE(c.blankTrackNames);
    }
}

TEST_F(FormInput, ARefusalKeepsTheFieldsAndCallsNothing)
{
    ui.click(form.getCreateButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getNumPendingBoxes() == 1; }));
    EXPECT_EQ(dialogs.getShownBoxes()[0].message, "Enter Project name");
    EXPECT_EQ(dialogs.getShownBoxes()[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE(created.empty());
    dialogs.answerPendingBox("OK");
}

TEST_F(FormInput, TheLocationButtonTakesTheChosenFolderAndACancelKeepsTheField)
{
    juce::TemporaryFile chosen;
    chosen.getFile().createDirectory();
    const auto before = form.getLocationEditor().getText();

    dialogs.cancelNextChooser();
    ui.click(form.getLocationButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownChoosers().size() == 1; }));
    // Gives the cancelled choice time to arrive; without it the text would be compared before a
    // wrong change could show.
    UiHarness::settle();
    EXPECT_EQ(form.getLocationEditor().getText(), before);
    EXPECT_EQ(dialogs.getShownChoosers()[0].mode, Orvantis::FileChooserRequest::Mode::chooseFolder);
    EXPECT_EQ(dialogs.getShownChoosers()[0].title, "Choose Location");

    dialogs.chooseNextFile(chosen.getFile());
    ui.click(form.getLocationButton());
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return form.getLocationEditor().getText() == chosen.getFile().getFullPathName(); }));
    chosen.getFile().deleteRecursively();
}

// The first constructor argument selects duplication. The form has its size straight after
// construction, so no harness is needed.
TEST(FormModes, DuplicationHidesTheToggleAndPassesFalse)
{
    ScriptedDialogService dialogs;
    NewProjectPanel form(true, dialogs);
    EXPECT_FALSE(form.getBlankTrackNamesToggle().isVisible());
    EXPECT_FALSE(form.getBlankTrackNamesToggle().getToggleState());
    EXPECT_EQ(form.getWidth(), 746);
    EXPECT_EQ(form.getHeight(), 419);
}

} // namespace
