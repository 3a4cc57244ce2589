/*
 * Builds the setting that the file browser tests share: a temporary folder, a simulated sound card
 * opened as the engine's device, and a file list panel in a 900 x 800 parent driven through
 * UiHarness. The constructor opens no project, so a test calls openProject before it looks for
 * rows. findRow looks once, waitForRow polls it, and clickRow turns the row it gets into a mouse
 * position through getRowCentre. The destructor takes the parts down in a fixed order.
 */
#include "UI/Edit/FileBrowserFixture.h"

#include "Support/FileTreeRows.h"

namespace halden::test
{

FileBrowserTest::FileBrowserTest() : folder(folderHolder.getFile())
{
    // TemporaryFile only picks an unused name, so the folder itself has to be made here.
    folder.createDirectory();

    auto& deviceManager = engine.get().getDeviceManager().deviceManager;
    SimulatedDeviceSpec spec;
    spec.name = "Preview Card";
    auto& type = SimulatedAudioIODeviceType::install(deviceManager, {spec});
    soundCard = type.open(deviceManager, spec.name);

    Orvantis::DeviceJobContext context;
    context.engine = &engine.get();
    context.projectManager = &projectManager;
    // The project is looked up at each call, so the answer follows projects opened or closed
    // later.
    context.getSoundPadDirectory = [this]
    {
        auto open = projectManager.getCurrentProject();
        return open != nullptr ? open->getSoundPadDirectory() : juce::File();
    };
    jobContext = std::make_unique<Orvantis::DeviceJobContext::Scoped>(context);

    parent.setSize(900, 800);
    panel = std::make_unique<Orvantis::FileListPanel>(projectManager, engine.get(), dialogs);
    parent.addAndMakeVisible(*panel);
    panel->setExpanded(true);
    ui = std::make_unique<UiHarness>(parent);
    UiHarness::waitUntil([this] { return panel->getBounds() == panel->getTargetBounds(parent.getLocalBounds()); });
}

FileBrowserTest::~FileBrowserTest()
{
    // A fading drag picture or a sliding panel lives on the desktop until its animation ends.
    UiHarness::waitUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); });
    // The panel was built on projectManager, so it goes before the project closes. The folder is
    // deleted last, once the project inside it has been let go.
    ui.reset();
    panel.reset();
    projectManager.closeCurrentProject();
    project.reset();
    jobContext.reset();
    folder.deleteRecursively();
}

void FileBrowserTest::openProject()
{
    auto made = projectManager.createProject("Show", folder.getFullPathName(), false);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_NE(made, nullptr);
    project = projectManager.openProject(made->file);
    ASSERT_NE(project, nullptr);
    ASSERT_NE(waitForRow(getPodcastFolder()), nullptr) << "the tree lists the project's folders";
}

juce::TreeViewItem* FileBrowserTest::findRow(const juce::File& file) const
{
    return findFileTreeRow(panel->getFileTree(), getProjectFolder(), file);
}

juce::TreeViewItem* FileBrowserTest::waitForRow(const juce::File& file, int timeoutMs)
{
    juce::TreeViewItem* row = nullptr;
    UiHarness::waitUntil([&] { return (row = findRow(file)) != nullptr; }, timeoutMs);
    return row;
}

juce::Point<int> FileBrowserTest::getRowCentre(juce::TreeViewItem& row) const
{
    auto& tree = panel->getFileTree();
    tree.scrollToKeepItemVisible(&row);
    UiHarness::settle();
    auto bounds = row.getItemPosition(true);
    auto* viewport = tree.getViewport();
    return viewport->getBounds().getPosition() + bounds.getCentre() - viewport->getViewPosition();
}

void FileBrowserTest::clickRow(const juce::File& file)
{
    auto* row = waitForRow(file);
    ASSERT_NE(row, nullptr) << file.getFullPathName();
    ui->click(panel->getFileTree(), getRowCentre(*row));
}

juce::Component& FileBrowserTest::getPreviewChild(const juce::String& name)
{
    for (auto* child : panel->getPreview().getChildren())
        if (child->getName() == name)
            return *child;

    // A reference must be returned, so the preview itself stands in and the test continues, marked
    // as failed.
    ADD_FAILURE() << "the preview has no " << name;
    return panel->getPreview();
}

void FileBrowserTest::dropFromSystem(const juce::StringArray& paths, juce::Point<int> positionInTree)
{
    auto& peer = ui->getPeer();
    auto inPeer = peer.getComponent().getLocalPoint(&panel->getFileTree(), positionInTree);
    juce::ComponentPeer::DragInfo info;
    info.files = paths;
    info.position = inPeer;
    peer.handleDragMove(info);
    peer.handleDragDrop(info);
    // JUCE delivers the drop in a later message, which has to run before the caller checks
    // anything.
    UiHarness::settle();
}

} // namespace halden::test
