/*
 * Runs the update check against a local HTTP server and watches JUCE's modal component for the
 * notice it brings. A test sets the answer with serve(), builds a main component that asks for it
 * with start(), and then waits for a notice or for its absence. Ticked answers are kept in the
 * application settings, which stay the same over several starts within a test, so a further start
 * shows whether a notice is suppressed. The address cases at the end skip the server and hand the
 * update information to a notice object directly.
 */
#include "Support/LoopbackHttpServer.h"
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"

#include "Core/ApplicationCore.h"
#include "UI/Common/DontShowAgainComponent.h"
#include "UI/Common/MainComponent.h"

#include <gtest/gtest.h>

namespace
{

using namespace halden::test;
using Orvantis::UpdateNotice;

// Gives null when nothing is modal, and also when the modal component is not an alert window.
juce::AlertWindow* findNotice()
{
    return dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
}

/** The notice's text after its title. */
juce::String getMessage(const juce::AlertWindow& notice)
{
    // JUCE describes an alert as its title, a full stop, a blank and the text, so "Title. Hello"
    // gives "Hello". Without that prefix the result is empty.
    return notice.getDescription().fromFirstOccurrenceOf(notice.getName() + ". ", false, false);
}

// Searches the direct children only and compares the whole label. Gives null when no button
// matches.
juce::Button* findButton(juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            if (button->getButtonText() == text)
                return button;

    return nullptr;
}

/** The update document with a message and a published version. */
juce::String makeDocument(const juce::String& message, int major, int minor, int revision,
                          const juce::String& url = "https://download.zarn.example/halden")
{
    // The raw objects are reference counted and belong to the juce::var that wraps them, so each
    // one has to end up in a var to be freed.
    auto* root = new juce::DynamicObject();
    auto* messages = new juce::DynamicObject();
    messages->setProperty("English", message);
    root->setProperty("messages", juce::var(messages));
    root->setProperty("mac_software_version_major", major);
    root->setProperty("mac_software_version_minor", minor);
    root->setProperty("mac_software_version_revision", revision);
    // Both languages get the same address, so the address opened does not depend on the language
    // in use.
    root->setProperty("mac_software_url_en", url);
    root->setProperty("mac_software_url_ja", url);

    auto* document = new juce::DynamicObject();
    document->setProperty("Halden_version1", juce::var(root));
    return juce::JSON::toString(juce::var(document));
}

/** The update server on 127.0.0.1, and the main component of one start that asks it. */
class UpdateNoticeRun : public testing::Test
{
protected:
    UpdateNoticeRun()
    {
        // Has to be set before the first start(), or the request would not go to the local server.
        // Removing both hashes clears what an earlier test may have stored, so no notice is
        // suppressed at the beginning.
        settings.setValue(Orvantis::WebService::UPDATE_SERVER_SETTING, server.getBaseUrl());
        settings.removeValue(UpdateNotice::MESSAGE_HASH_KEY);
        settings.removeValue(UpdateNotice::VERSION_HASH_KEY);
    }

    ~UpdateNoticeRun() override
    {
        // Some tests end with a notice still open. This is a loop because another modal component
        // may lie beneath the one dismissed.
        while (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState(0);

        // The harness refers to the main component and so goes before it. Settling then delivers
        // what is still queued while the settings and the dialogs exist.
        ui.reset();
        main.reset();
        UiHarness::settle();
    }

    void serve(const juce::String& document)
    {
        server.setResponse(Orvantis::WebService::UPDATE_DOCUMENT_PATH, 200, document);
    }

    /** A start: a new main component checks for update information. */
    void start()
    {
        // Releases the harness before the component it wraps is replaced. In the assignment below,
        // the new main component is built before the old one is destroyed.
        ui.reset();
        main = std::make_unique<Orvantis::MainComponent>(core, dialogs);
        ui = std::make_unique<UiHarness>(*main);
        // Counted before the check, so that expectNoNotice() can tell this start's request from
        // those of earlier starts.
        requestsBefore = server.getNumRequests();
        main->checkUpdateInformation();
    }

    /** The notice that the start brings, or null when none comes after the answer arrived. */
    juce::AlertWindow* waitForNotice()
    {
        // The result of the wait is not needed: after three seconds without a notice, findNotice()
        // gives null and the caller decides what that means.
        UiHarness::waitUntil([&] { return findNotice() != nullptr; }, 3000);
        return findNotice();
    }

    void expectNoNotice()
    {

        // The request has to reach the server first, since otherwise the lack of a notice would
        // prove nothing. The second wait is meant to run out, so each passing call takes at least
        // a second.
        ASSERT_TRUE(UiHarness::waitUntil([&] { return server.getNumRequests() > requestsBefore; }));
        // The answer is parsed and posted after it was served: give it every chance to show up.
        EXPECT_FALSE(UiHarness::waitUntil([&] { return findNotice() != nullptr; }, 1000));
    }

    void answer(juce::AlertWindow& notice, const juce::String& button, bool dontShowAgain)
    {
        // The box has to be ticked before the button is pressed, because the press closes the
        // window.
        if (dontShowAgain)
        {
            auto* component = findDontShowAgain(notice);
            ASSERT_NE(component, nullptr);
            ui->click(component->getToggle());
            ASSERT_TRUE(component->isTicked());
        }

        auto* pressed = findButton(notice, button);
        ASSERT_NE(pressed, nullptr) << button;

        // The next notice may take the dismissed one's place in memory: follow this one itself.
        juce::Component::SafePointer<juce::AlertWindow> dismissed(&notice);
        // The wait ends when the window has been deleted, so callers must not use their reference
        // or pointer to the notice after answer() returns.
        ui->click(*pressed);
        ASSERT_TRUE(UiHarness::waitUntil([&] { return dismissed == nullptr; }));
    }

    static Orvantis::DontShowAgainComponent* findDontShowAgain(juce::AlertWindow& notice)
    {
        for (auto* child : notice.getChildren())
            if (auto* found = dynamic_cast<Orvantis::DontShowAgainComponent*>(child))
                return found;

        return nullptr;
    }

    // The settings are a reference into the core's engine, so the core has to be declared before
    // them. The server is built first and destroyed last, and so outlasts every component that may
    // ask it.
    LoopbackHttpServer server;
    Orvantis::ApplicationCore core{"none"};
    juce::PropertiesFile& settings = core.getEngine().getApplicationSettings();
    ScriptedDialogService dialogs;
    std::unique_ptr<Orvantis::MainComponent> main;
    std::unique_ptr<UiHarness> ui;
    int requestsBefore = 0;
};

TEST(UpdateNoticeHash, IsTheDigestOfTheCodePointsAsLittleEndianIntegers)
{
    // Stored hashes are compared with newly computed ones on later starts. A changed digest would
    // bring ticked messages back, so the expected value is fixed here.
    EXPECT_EQ(UpdateNotice::hashMessage("abc"), "7cda010d05f6989c2bf3f27fa71fe33e");
    EXPECT_NE(UpdateNotice::hashMessage("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(UpdateNoticeRun, TheTickedMessageStaysAwayUntilItChangesThenTheVersionNoticeFollows)
{
    // The served version 1.1.0 equals the running one, so only the message is due.
    serve(makeDocument("Maintenance on Sunday", 1, 1, 0));
    start();
    auto* notice = waitForNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(getMessage(*notice), "Maintenance on Sunday");
    UiHarness::saveSnapshot(*notice, "message-notice");
    answer(*notice, "OK", true);
    EXPECT_EQ(settings.getValue(UpdateNotice::MESSAGE_HASH_KEY), UpdateNotice::hashMessage("Maintenance on Sunday"));

    // The document is unchanged, so its message has the hash that was just stored.
    start();
    expectNoNotice();

    // Now both notices are due: the message has another hash, and 1.2.0 is newer than 1.1.0.
    serve(makeDocument("New pads are out", 1, 2, 0));
    start();
    notice = waitForNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(getMessage(*notice), "New pads are out");
    answer(*notice, "OK", false);

    // No new start is needed: dismissing the message brings the version notice within the same
    // check.
    notice = waitForNotice();
    ASSERT_NE(notice, nullptr) << "the version notice follows the message";
    EXPECT_EQ(notice->getName(), "The latest version of the Halden has been released.");
    EXPECT_EQ(getMessage(*notice), "Current Version: 1.1.0\nNew Version: 1.2.0");
}

TEST_F(UpdateNoticeRun, UpdateNowOpensTheDownloadAndUpdateLaterTickedSuppressesThatVersionOnly)
{
    serve(makeDocument({}, 1, 2, 0));
    start();
    auto* notice = waitForNotice();
    ASSERT_NE(notice, nullptr) << "an empty message is no notice, the version notice comes at once";
    UiHarness::saveSnapshot(*notice, "version-notice");
    answer(*notice, "Update Now", false);
    ASSERT_EQ(dialogs.getOpenedWebAddresses().size(), 1);
    EXPECT_EQ(dialogs.getOpenedWebAddresses()[0].toString(true), "https://download.zarn.example/halden");
    // The box was not ticked, so nothing was stored, and a missing key reads as 0. The next start
    // therefore shows the notice again.
    EXPECT_EQ(settings.getIntValue(UpdateNotice::VERSION_HASH_KEY), 0);

    start();
    notice = waitForNotice();
    ASSERT_NE(notice, nullptr);
    answer(*notice, "Update Later", true);
    // The version is stored with one byte for each part: 1.2.0 becomes 01, 02 and 00, together
    // 0x010200.
    EXPECT_EQ(settings.getIntValue(UpdateNotice::VERSION_HASH_KEY), 0x010200);
    EXPECT_EQ(dialogs.getOpenedWebAddresses().size(), 1);

    start();
    expectNoNotice();

    // 1.3.0 does not match the stored 1.2.0, so the earlier tick does not cover it.
    serve(makeDocument({}, 1, 3, 0));
    start();
    EXPECT_NE(waitForNotice(), nullptr) << "a later version is announced again";
}

TEST_F(UpdateNoticeRun, TheRunningVersionOrAFailedRequestShowsNothing)
{
    serve(makeDocument({}, 1, 1, 0));
    start();
    expectNoNotice();

    // The failed request still counts as one on the server, so expectNoNotice() gets past its
    // first wait.
    server.setResponse(Orvantis::WebService::UPDATE_DOCUMENT_PATH, 500, "oops");
    start();
    expectNoNotice();
}

TEST_F(UpdateNoticeRun, AnAnswerArrivingAfterTheMainComponentWentShowsNothing)
{
    serve(makeDocument("Hello", 1, 2, 0));
    start();

    // Without delivering anything, so that the answer's posted call is still queued, or yet to come.
    for (int i = 0; i < 1000 && server.getNumRequests() == requestsBefore; ++i)
        juce::Thread::sleep(10);
    // Sleeping does not run the message loop, so nothing has been delivered up to here. The loop
    // above gives up after 1000 sleeps of 10 ms, about ten seconds, and this check then stops the
    // test.
    ASSERT_GT(server.getNumRequests(), requestsBefore);

    // The component first: the harness delivers what is posted when it goes.
    main.reset();
    ui.reset();
    EXPECT_FALSE(UiHarness::waitUntil([&] { return findNotice() != nullptr; }, 1000));
}

struct AddressCase
{
    const char* name;
    const char* downloadUrl;
    bool opened;
};

// gtest finds this by the argument's type, so it has to stay in the namespace of AddressCase.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateNowAddress : public UpdateNoticeRun, public testing::WithParamInterface<AddressCase>
{
};

TEST_P(UpdateNowAddress, OpensOnlyWebPages)
{
    const auto& c = GetParam();
    Orvantis::UpdateNotice notice(settings, core.getLookAndFeel(), dialogs);
    // This main component only gives the harness something to click through. It is not told to
    // check for updates, so the notice shown below comes from the object above.
    ui = std::make_unique<UiHarness>(*(main = std::make_unique<Orvantis::MainComponent>(core, dialogs)));

    Orvantis::UpdateInformation info;
    // 1.1.0 against 1.2.0 in the one-byte-per-part form, so a version notice is due in every case.
    info.currentVersionNumber = 0x010100;
    info.latestVersionNumber = 0x010200;
    info.downloadUrl = c.downloadUrl;
    notice.showUpdateAlertIfNeed(info, {});

    auto* shown = waitForNotice();
    ASSERT_NE(shown, nullptr);
    answer(*shown, "Update Now", false);
    // A refused address still closes the notice, since answer() waits for that. Only the list of
    // opened addresses differs.
    EXPECT_EQ(dialogs.getOpenedWebAddresses().size(), c.opened ? 1 : 0);
}

// gtest builds test names from the returned text, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateNowAddress,
                         testing::Values(AddressCase{"Https", "https://download.zarn.example/a", true},
                                         AddressCase{"Http", "http://download.zarn.example/a", true},
                                         AddressCase{"Ftp", "ftp://download.zarn.example/a", false},
                                         AddressCase{"File", "file:///etc/passwd", false},
                                         AddressCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
