#pragma once

#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"

#include "Core/ApplicationCore.h"
#include "Core/AssetUtility.h"
#include "UI/Common/MainComponent.h"
#include "UI/Common/NewProjectPanel.h"
#include "UI/Common/ProjectListItem.h"

namespace halden::test
{

/** A recent project made for a test: its document, the time its file carries and its length. */
struct RecentProjectSpec
{
    juce::String name;
    juce::Time modified;
    double durationSeconds = 0.0;
};

/** The application core without windows, a scripted dialog service and the main component shown in
    a real window, with the recent projects the test asked for already listed. Projects are made in
    a folder of their own under the test's home. Message thread only. */
class ChooserFixture
{
public:
    /** `systemLanguage` chooses the first dictionary as the system's language would: "en" shows every
        text as an English user sees it; the default matches no dictionary, so texts stay as written. */
    explicit ChooserFixture(const std::vector<RecentProjectSpec>& recents = {},
                            const juce::String& systemLanguage = "none");
    ~ChooserFixture();

    /** The folder the listed projects were made in. */
    juce::File getLocation() const { return location.getFile(); }

    /** The document of a project made by the fixture. */
    juce::File getDocument(const juce::String& name) const;

    Orvantis::ProjectPanel& getChooser() { return main->getProjectPanel(); }

    /** The visible row's component, or null. */
    Orvantis::ProjectListItem* getRow(int row);

    /** The form of the modal dialog shown now, or null. */
    static NewProjectPanel* findForm();

    /** Waits for the form that a click opened. */
    NewProjectPanel* waitForForm();

    /** The built app folder's assets: the chooser's icons and fonts. */
    Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    Orvantis::ApplicationCore core;
    ScriptedDialogService dialogs;
    juce::TemporaryFile location;
    std::unique_ptr<Orvantis::MainComponent> main;
    std::unique_ptr<UiHarness> ui;

private:
    void makeRecentProject(const RecentProjectSpec&);
};

} // namespace halden::test
