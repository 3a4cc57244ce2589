#pragma once

#include "Core/ProjectManager.h"
#include "UI/Common/DialogService.h"
#include "UI/Edit/AudioFilePreviewComponent.h"
#include "UI/Edit/FileDropHandler.h"
#include "UI/Edit/FolderContentsList.h"
#include "UI/Edit/MyFileFilter.h"
#include "UI/Edit/MyFileTreeComponent.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** The fold-out file browser at the right edge of its parent: the open project's folder as a
    tree (only "Podcast", "Sound Pad" and the files beside them, no project documents) above the
    audio preview. Folded, only its 74-pixel strip with the fold button stays inside the parent.

    It owns the folder list and the "Directory thread" that scans for the tree, points them at the
    project folder when a project opens and stops the preview when one closes. It follows its
    parent's size and slides between folded and unfolded in 250 ms. Clicks on the panel itself
    pass through to what lies below; its children take theirs.

    Message thread only. The project manager, the engine and the dialog service must outlive it.
*/
class FileListPanel : public juce::Component, private juce::ComponentListener, private ProjectManager::Listener
{
public:
    FileListPanel(ProjectManager&, engine::Engine&, DialogService&);
    ~FileListPanel() override;

    bool isExpanded() const { return expanded; }
    void setExpanded(bool shouldBeExpanded);

    /** The bounds the panel moves to in a parent of this size. */
    juce::Rectangle<int> getTargetBounds(juce::Rectangle<int> parentBounds) const;

    MyFileTreeComponent& getFileTree() { return *fileTree; }
    AudioFilePreviewComponent& getPreview() { return *preview; }
    FolderContentsList& getDirectoryList() { return *directoryList; }

    void parentHierarchyChanged() override;
    void paint(juce::Graphics&) override;
    void resized() override;

    static constexpr int STRIP_WIDTH = 74;
    static constexpr int PANEL_WIDTH = 424;
    static constexpr int TOP = 230;
    static constexpr int BOTTOM_GAP = 40;
    static constexpr int SLIDE_MS = 250;

private:
    void componentMovedOrResized(juce::Component&, bool wasMoved, bool wasResized) override;
    void onProjectOpen(ProjectManager*, Project*) override;
    void onProjectClosing(ProjectManager*) override;

    void updateLayout();
    juce::Rectangle<int> getBodyBounds() const;
    juce::Colour getListBackground() const;

    ProjectManager& projectManager;
    juce::Component::SafePointer<juce::Component> watchedParent;
    bool expanded = false;
    juce::TimeSliceThread directoryThread{"Directory thread"};
    std::unique_ptr<MyFileFilter> fileFilter;
    std::unique_ptr<FolderContentsList> directoryList;
    std::unique_ptr<MyFileTreeComponent> fileTree;
    std::unique_ptr<juce::DrawableButton> foldButton;
    std::unique_ptr<AudioFilePreviewComponent> preview;
    FileDropHandler dropHandler;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FileListPanel)
};

} // namespace Orvantis
