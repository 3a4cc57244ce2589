/*
 * Builds the pad page against a simulated device, takes it down again, and offers the actions that
 * the page tests share. startWith() has to run first, because project, page and ui are empty until
 * then. It connects the device, sets the job context, makes the page and only then opens the
 * project, so that the page is there to hear of it.
 */
#include "UI/Pads/PadPageFixture.h"

#include "Support/TestWavFiles.h"

namespace halden::test
{

PadPageTest::PadPageTest() = default;

// The harness goes before the page it shows, and the page before the project is closed, so closing
// no longer reaches it. A test may have reset ui or page already; resetting an empty pointer does
// nothing.
PadPageTest::~PadPageTest()
{
    waitForNoModalWindow(10000);
    ui.reset();
    page.reset();
    projectManager.closeCurrentProject();
    project.reset();
    jobContext.reset();
}

// A failed ASSERT only leaves this function; the test's own body still goes on.
void PadPageTest::startWith(const SimCard& card)
{
    start(true, false);
    plugDeviceWith(card);

    Orvantis::DeviceJobContext context;
    context.manager = manager.get();
    context.engine = &engine.get();
    context.projectManager = &projectManager;
    // Asks for the current project at each call, since none is open yet when the context is made.
    // Without one the folder is an empty juce::File.
    context.getSoundPadDirectory = [this]
    {
        auto open = projectManager.getCurrentProject();
        return open != nullptr ? open->getSoundPadDirectory() : juce::File();
    };
    context.getMarluneSettingDirectory = [this]
    {
        auto open = projectManager.getCurrentProject();
        return open != nullptr ? open->getMarluneSettingDirectory() : juce::File();
    };
    jobContext = std::make_unique<Orvantis::DeviceJobContext::Scoped>(context);

    page = std::make_unique<Orvantis::PadPanel>(
        Orvantis::PadPageServices{projectManager, *manager, engine.get(), dialogs});
    page->setSize(PAGE_WIDTH, PAGE_HEIGHT);
    ui = std::make_unique<UiHarness>(*page);

    auto projects = folder.getFile().getChildFile("Projects");
    projects.createDirectory();
    auto made = projectManager.createProject("Show", projects.getFullPathName(), false);
    ASSERT_NE(made, nullptr);
    project = projectManager.openProject(made->file);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(
        UiHarness::waitUntil([this] { return page->getNumBankButtons() == 8 && page->getNumPadButtons() == 8; }));
    ASSERT_TRUE(UiHarness::waitUntil([this] { return page->getPadPropertyComponent() != nullptr; }));
}

juce::File PadPageTest::addProjectSound(const juce::String& name, int numChannels, double sampleRate) const
{
    WavSpec spec;
    spec.numChannels = numChannels;
    spec.bitsPerSample = 16;
    spec.sampleRate = sampleRate;
    spec.lengthSeconds = 0.05;
    getSoundPadFolder().createDirectory();
    auto file = getSoundPadFolder().getChildFile(name);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(TestWavFiles::writeWav(file, spec));
    return file;
}

void PadPageTest::assignAllPads()
{
    const auto colors = Orvantis::Pad::getColors();

    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 8; ++p)
        {
            auto target = pad(b, p);
            const auto name = juce::String::formatted("pad %d-%d.wav", b + 1, p + 1);
            addProjectSound(name);
            target->filename = name;
            // Shifts the colour by one from bank to bank: bank 2, pad 4 takes index 6, wrapped at
            // the number of colours.
            target->color = colors[(size_t) ((b + p) % (int) colors.size())].id;
        }
}

void PadPageTest::runCardButton(juce::Button& button)
{
    ui->click(button);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return !page->isCardJobRunning(); }, 60000)) << "the transfer ended";
    ASSERT_TRUE(waitForNoModalWindow()) << "the progress window closed";
}

// The point is the target's centre in the coordinates of the window's own component. JUCE delivers
// the drop through a later message, hence the settling at the end.
void PadPageTest::dropFromSystem(const juce::StringArray& paths, juce::Component& target)
{
    auto& peer = ui->getPeer();
    juce::ComponentPeer::DragInfo info;
    info.files = paths;
    info.position = peer.getComponent().getLocalPoint(&target, target.getLocalBounds().getCentre());
    peer.handleDragMove(info);
    peer.handleDragDrop(info);
    UiHarness::settle();
}

} // namespace halden::test
