/*
 * Owns an engine built from the parts a test passes in, and opens edits on it. makeProjectTree()
 * builds the document whose "EDIT" child can then be given to makeEdit().
 */
#include "Support/TestEngine.h"

namespace halden::test
{

TestEngine::TestEngine(std::unique_ptr<engine::UIBehaviour> ui, const juce::String& applicationName,
                       std::unique_ptr<engine::EngineBehaviour> behaviour)
    : engine(std::make_unique<engine::Engine>(std::make_unique<engine::PropertyStorage>(applicationName), std::move(ui),
                                              std::move(behaviour)))
{
}

TestEngine::~TestEngine() = default;

std::shared_ptr<engine::Edit> TestEngine::makeEdit(const juce::ValueTree& editState, const juce::File& projectFile,
                                                   int undoLevels)
{
    auto folder = projectFile.getParentDirectory();
    // Both callbacks capture copies, because the edit calls on them after this function has
    // returned. Absolute paths pass through unchanged and others start at the project's folder.
    return std::make_shared<engine::Edit>(engine::Edit::Options{
        *engine, editState, engine::ProjectItemID(1, 0), engine::Edit::forEditing, nullptr, undoLevels,
        [projectFile] { return projectFile; },
        [folder](const juce::String& path)
        { return juce::File::isAbsolutePath(path) ? juce::File(path) : folder.getChildFile(path); }});
}

juce::ValueTree TestEngine::makeProjectTree(engine::Engine& e)
{
    juce::ValueTree project(engine::IDs::PROJECT);
    // Without an undo manager, adding the child leaves no undo step behind.
    project.appendChild(engine::createEmptyEdit(e), nullptr);
    return project;
}

} // namespace halden::test
