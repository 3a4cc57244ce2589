/*
 * Shows a project's folder as a tree above an audio preview, in a panel that slides in and out at
 * the right of its parent. Project events change the folder or stop the preview, while parent size
 * changes and the fold button lead to updateLayout. That compares the target from getTargetBounds
 * with where the panel is or is heading, and starts a slide only if they differ. Files dropped on
 * the tree go to the drop handler, which has the tree rescanned afterwards.
 */
#include "UI/Edit/FileListPanel.h"

#include "Core/FileUtilities.h"
#include "Core/Utilities.h"
#include "UI/Common/OrvantisLookAndFeel.h"

namespace Orvantis
{

namespace
{
constexpr auto DIRECTORY_THREAD_PRIORITY = juce::Thread::Priority::low;
constexpr juce::uint32 FILE_LIST_BACKGROUND = 0xFFEBEBEB;
constexpr juce::uint32 OUTLINE_COLOUR = 0xFF0071BC;
constexpr juce::uint32 SHADOW_COLOUR = 0xFFA0A0A0;
constexpr int SHADOW_RADIUS = 9;
// The body leaves EDGE free above and below it, which is where its shadow shows, as painting is
// clipped to the panel. EDGE plus FOLD_BUTTON_WIDTH is 74, so the button ends at STRIP_WIDTH,
// where the body begins.
constexpr int EDGE = 9;
constexpr int FOLD_BUTTON_WIDTH = 65;
constexpr int FOLD_BUTTON_HEIGHT = 60;
constexpr int TREE_ROW_HEIGHT = 26;
constexpr int PREVIEW_HEIGHT = 106;
constexpr int TREE_INSET = 21;
} // namespace

FileListPanel::FileListPanel(ProjectManager& manager, engine::Engine& engine, DialogService& dialogs)
    : projectManager(manager), dropHandler(manager, engine.getAudioFileFormatManager().readFormats, dialogs)
{
    projectManager.addListener(this);
    setInterceptsMouseClicks(false, true);

    // The order of creation matters: the list takes the filter and the thread, the tree takes the
    // list, and the preview takes the tree.
    fileFilter = std::make_unique<MyFileFilter>();
    directoryList = std::make_unique<FolderContentsList>(fileFilter.get(), directoryThread);
    fileTree = std::make_unique<MyFileTreeComponent>(*directoryList);
    fileTree->setItemHeight(TREE_ROW_HEIGHT);
    fileTree->setDragAndDropDescription("XXX");
    // The panel has no parent yet, so this colour comes from the default look and feel and stays
    // with the tree; paint asks again each time.
    fileTree->setColour(juce::TreeView::backgroundColourId, getListBackground());
    fileTree->setColour(juce::TreeView::linesColourId, juce::Colours::black);
    fileTree->setDefaultOpenness(true);

    auto& formats = engine.getAudioFileFormatManager();
    fileTree->isAudioFileByExtension = [&formats](const juce::File& file) { return isAudioFile(formats, file, false); };
    fileTree->onFilesDropped = [this](const juce::File& folder, const juce::StringArray& files)
    { dropHandler.drop(folder, files); };
    dropHandler.onFilesAdded = [this] { fileTree->rescan(); };

    foldButton = std::make_unique<juce::DrawableButton>("File\nList", juce::DrawableButton::ImageFitted);
    foldButton->setButtonText("File\nList");
    setDrawableButtonImages(*foldButton, "Icons/FileList_Expand_Normal.png", "Icons/FileList_Expand_Orver.png",
                            "Icons/FileList_Expand_Down.png", "Icons/FileList_Expand_Normal.png",
                            "Icons/FileList_Expand_NormalOn.png", "Icons/FileList_Expand_OrverOn.png",
                            "Icons/FileList_Expand_DownOn.png", "Icons/FileList_Expand_NormalOn.png");
    foldButton->setColour(juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    foldButton->setEdgeIndent(0);
    foldButton->setSize(FOLD_BUTTON_WIDTH, FOLD_BUTTON_HEIGHT);
    foldButton->setClickingTogglesState(true);
    foldButton->setToggleState(false, juce::dontSendNotification);
    // The click has already flipped the button's own toggle. setExpanded flips expanded to match
    // and writes the toggle without a notification, so the two also agree when it is called from
    // code.
    foldButton->onClick = [this] { setExpanded(!expanded); };

    preview = std::make_unique<AudioFilePreviewComponent>(*fileTree, engine.getDeviceManager().deviceManager,
                                                          projectManager, dialogs);

    addAndMakeVisible(*fileTree);
    addAndMakeVisible(*foldButton);
    addAndMakeVisible(*preview);

    directoryThread.startThread(DIRECTORY_THREAD_PRIORITY);
    updateLayout();
}

FileListPanel::~FileListPanel()
{
    // The manager and the parent hold plain pointers to the panel, so it leaves both before the
    // parts their callbacks use are gone.
    projectManager.removeListener(this);

    if (watchedParent != nullptr)
        watchedParent->removeComponentListener(this);

    // The parts go in reverse order, the thread that scans for them last.
    preview.reset();
    foldButton.reset();
    fileTree.reset();
    directoryList.reset();
    fileFilter.reset();
    directoryThread.stopThread(2000);
}

void FileListPanel::setExpanded(bool shouldBeExpanded)
{
    expanded = shouldBeExpanded;
    foldButton->setToggleState(expanded, juce::dontSendNotification);
    updateLayout();
}

juce::Rectangle<int> FileListPanel::getTargetBounds(juce::Rectangle<int> parentBounds) const
{
    auto width = juce::jmin(parentBounds.getWidth(), PANEL_WIDTH);
    auto top = juce::jmin(parentBounds.getHeight(), TOP);
    auto height = juce::jmax(0, parentBounds.getHeight() - top - BOTTOM_GAP);
    // In a parent of 1200 by 800 the unfolded panel is 424 wide at x 776. Folded, it moves right
    // by 424 - 74 = 350 to x 1126, which leaves 74 pixels in view.
    auto x = parentBounds.getWidth() - width + (expanded ? 0 : PANEL_WIDTH - STRIP_WIDTH);
    return {x, top, width, height};
}

void FileListPanel::updateLayout()
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    // The slide shows a picture of the panel in its place; a parent that only moves, or a fold
    // state that did not change, must not hide the live panel behind one.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    auto target = getTargetBounds(parent->getLocalBounds());

    // During a slide the bounds are not yet the target, so the destination is compared instead;
    // otherwise each move of the parent would start the slide again.
    if (animator.isAnimating(this) ? animator.getComponentDestination(this) == target : getBounds() == target)
        return;

    animator.animateComponent(this, target, 1.0f, SLIDE_MS, true, 1.0, 0.0);
}

void FileListPanel::parentHierarchyChanged()
{
    auto* parent = getParentComponent();

    // This callback also runs when a component further up changes while the direct parent stays
    // the same, and then the listener is already in place.
    if (parent == watchedParent.getComponent())
        return;

    if (watchedParent != nullptr)
        watchedParent->removeComponentListener(this);

    watchedParent = parent;

    if (parent != nullptr)
        parent->addComponentListener(this);
}

void FileListPanel::componentMovedOrResized(juce::Component&, bool, bool)
{
    updateLayout();
}

juce::Rectangle<int> FileListPanel::getBodyBounds() const
{
    return {STRIP_WIDTH, EDGE, getWidth() - STRIP_WIDTH, juce::jmax(0, getHeight() - 2 * EDGE)};
}

void FileListPanel::resized()
{
    auto w = getWidth();
    auto h = getHeight();

    foldButton->setBounds(juce::jmin(w, EDGE), juce::jmin(h, EDGE),
                          juce::jmax(0, juce::jmin(w - EDGE, FOLD_BUTTON_WIDTH)), FOLD_BUTTON_HEIGHT);
    foldButton->setVisible(true);

    // The minimum of 2 keeps the preview's width and height, both limited to 2 less than the body,
    // from going negative.
    auto bodyWidth = juce::jmax(2, w - STRIP_WIDTH);
    auto bodyHeight = juce::jmax(2, h < 2 * EDGE ? 0 : h - 2 * EDGE);

    auto previewHeight = juce::jmin(bodyHeight - 2, PREVIEW_HEIGHT);
    // A panel of 424 by 530 has a body of 350 by 512 at 74, 9. The preview gets 348 by 106 at 75,
    // 414, one pixel inside the body's edges, so the outline that paint draws around it meets the
    // body's outline.
    preview->setBounds(STRIP_WIDTH + 1, EDGE - 1 + bodyHeight - previewHeight, bodyWidth - 2, previewHeight);

    auto rest = juce::jmax(0, bodyHeight - previewHeight - 3);
    auto treeWidth = bodyWidth < 2 * TREE_INSET + 1 ? 0 : bodyWidth - 2 * TREE_INSET;
    // For the same panel rest is 403, and the tree gets 308 by 363 at 95, 30.
    auto treeHeight = rest <= 2 * TREE_INSET - 2 ? 0 : rest - (2 * TREE_INSET - 2);
    fileTree->setBounds(STRIP_WIDTH + TREE_INSET, EDGE + TREE_INSET, treeWidth, treeHeight);
}

juce::Colour FileListPanel::getListBackground() const
{
    if (auto* orvantis = dynamic_cast<OrvantisLookAndFeel*>(&getLookAndFeel()))
        return orvantis->getSchemeColour(OrvantisLookAndFeel::UIColour::listBackground);

    return juce::Colour(FILE_LIST_BACKGROUND);
}

void FileListPanel::paint(juce::Graphics& g)
{
    juce::DropShadow shadow(juce::Colour(SHADOW_COLOUR), SHADOW_RADIUS, {});
    shadow.drawForRectangle(g, foldButton->getBounds().expanded(1));

    auto body = getBodyBounds();
    shadow.drawForRectangle(g, body.expanded(1));

    // The fill has to follow the shadow, which also covers the area inside its rectangle.
    g.setColour(getListBackground());
    g.fillRect(body);

    g.setColour(juce::Colour(OUTLINE_COLOUR));
    g.drawRect(body, 1);
    g.drawRect(preview->getBounds().expanded(1), 1);
}

void FileListPanel::onProjectOpen(ProjectManager*, Project* project)
{
    if (project == nullptr)
        return;

    // The two flags list folders as well as files. A null project returns above and leaves the
    // previous folder in place.
    directoryList->setDirectory(project->getProjectDirectory(), true, true);
    fileTree->refresh();
}

void FileListPanel::onProjectClosing(ProjectManager*)
{
    preview->stopPreview();
}

} // namespace Orvantis
