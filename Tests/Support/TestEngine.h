#pragma once

#include <Engine/engine.h>

namespace halden::test
{

/** An engine with default behaviour for a test, and edits over project documents in the way the
    application makes them: the "EDIT" child of a "PROJECT" tree, relative paths resolved in the
    folder of the project file.
*/
class TestEngine
{
public:
    explicit TestEngine(std::unique_ptr<engine::UIBehaviour> = std::make_unique<engine::UIBehaviour>(),
                        const juce::String& applicationName = "HaldenEngineTest",
                        std::unique_ptr<engine::EngineBehaviour> = std::make_unique<engine::EngineBehaviour>());
    ~TestEngine();

    engine::Engine& get() { return *engine; }

    /** An edit over the tree (which must be an "EDIT" tree) with the given document file. */
    std::shared_ptr<engine::Edit> makeEdit(const juce::ValueTree& editState, const juce::File& projectFile,
                                           int undoLevels = 30);

    /** A "PROJECT" tree with an empty "EDIT" child. */
    static juce::ValueTree makeProjectTree(engine::Engine&);

private:
    std::unique_ptr<engine::Engine> engine;

    JUCE_DECLARE_NON_COPYABLE(TestEngine)
};

} // namespace halden::test
