/*
 * Reads a project document into a value tree, lays an engine edit and a pad assignment over that
 * one tree, and writes the tree back out. Changes land in the tree itself, so saving only has to
 * serialise it. Opening checks file size, nesting depth and then the tree's shape before a model
 * is built, and a rejected document leaves the tree invalid, which save() tests first. Laying out
 * the standard tracks is a separate step with its own edit.
 */
#include "Core/Project_.h"

#include "Core/IDs.h"
#include "MIDI/DeviceLayout.h"
#include "Core/XmlDepthCheck.h"

namespace Orvantis
{

namespace
{
constexpr int OPENED_EDIT_UNDO_LEVELS = 10;
constexpr int NEW_EDIT_UNDO_LEVELS = 30;
constexpr int EDIT_ITEM_ID_LIMIT = 0x3FFFFFF;

juce::StringArray getDeviceInputNames()
{
    juce::StringArray names;
    for (const auto& input : deviceInputs)
        names.add(input.defaultTrackName);
    return names;
}
} // namespace

const juce::StringArray defaultTrackNames = getDeviceInputNames();

Project::Project(const juce::File& documentFile, engine::Engine& e, std::function<void(Project&)> savedCallback)
    : engine(e), onSaved(std::move(savedCallback)), file(documentFile)
{
    if (file.getFullPathName().isNotEmpty() && file.exists())
    {
        auto read = readDocument(file);

        // Returning here keeps state default-constructed and edit and padAssign null, so isValid()
        // answers false and save() refuses to touch the document.
        if (!isValid(read))
            return;

        state = read;
    }
    else
    {
        state = juce::ValueTree(engine::IDs::PROJECT);
    }

    edit = makeEdit(getOrAddEditState(state), OPENED_EDIT_UNDO_LEVELS);
    padAssign = std::make_shared<PadAssign>(state);
}

Project::~Project()
{
    // The edit listens to the tree and uses the files; it goes first.
    edit.reset();
    usedInUndoFiles.clear();
    padAssign.reset();
    file = juce::File();
    state = juce::ValueTree();
}

juce::ValueTree Project::readDocument(const juce::File& documentFile)
{
    // Tested before loading, since the next step takes the whole file into memory; a file of
    // exactly the limit still passes.
    if (documentFile.getSize() > maximumDocumentBytes)
        return {};

    auto text = documentFile.loadFileAsString();

    if (!XmlDepthCheck::isWithinDepth(text.toRawUTF8(), maximumDocumentDepth))
        return {};

    if (auto xml = juce::parseXML(text))
        return juce::ValueTree::fromXml(*xml);

    return {};
}

bool Project::isValid(const juce::ValueTree& tree)
{
    // getRoot() lets a caller pass a node from anywhere in the tree; an invalid tree has no type
    // and fails the first test.
    return tree.getRoot().hasType(engine::IDs::PROJECT) && tree.getRoot().getChildWithName(engine::IDs::EDIT).isValid();
}

juce::ValueTree Project::getOrAddEditState(juce::ValueTree& projectState)
{
    auto editState = projectState.getChildWithName(engine::IDs::EDIT);

    if (!editState.isValid())
    {
        editState = juce::ValueTree(engine::IDs::EDIT);
        projectState.appendChild(editState, nullptr);
    }

    return editState;
}

std::shared_ptr<engine::Edit> Project::makeEdit(const juce::ValueTree& editState, int numUndoLevels) const
{
    // The two path callbacks capture copies rather than the project, because the edit is shared
    // and could outlive it.
    auto documentFile = file;
    auto projectFolder = file.getParentDirectory();

    return std::make_shared<engine::Edit>(engine::Edit::Options{
        engine, editState, engine::ProjectItemID(juce::Random::getSystemRandom().nextInt(EDIT_ITEM_ID_LIMIT), 0),
        engine::Edit::forEditing, nullptr, numUndoLevels, [documentFile] { return documentFile; },
        [projectFolder](const juce::String& path) { return projectFolder.getChildFile(path); }});
}

void Project::createNewEdit(juce::ValueTree& projectState, bool blankTrackNames)
{
    auto editState = getOrAddEditState(projectState);

    // Two live edits over one tree would both repair it, so the old one goes before the new one.
    edit.reset();
    edit = makeEdit(editState, NEW_EDIT_UNDO_LEVELS);

    auto names = getStandardTrackNames(blankTrackNames);

    // The count grows by one per pass, so track i exists by the time it is fetched; tracks the
    // document already has are kept and set up again.
    for (int i = 0; i < NUM_STANDARD_TRACKS; ++i)
    {
        edit->ensureNumberOfAudioTracks(i + 1);
        setUpStandardTrack(*engine::getAudioTracks(*edit)[i], i, names[i], blankTrackNames);
    }
}

juce::StringArray Project::getStandardTrackNames(bool blankTrackNames)
{
    juce::StringArray names;

    if (!blankTrackNames)
        names = defaultTrackNames;

    // Numbering starts at 1 whatever came before: eight device names are followed by "Additional
    // 1" to "Additional 4", an empty list by "Additional 1" to "Additional 12".
    for (int number = 1; names.size() < NUM_STANDARD_TRACKS; ++number)
        names.add("Additional " + juce::String(number));

    return names;
}

void Project::setUpStandardTrack(engine::AudioTrack& track, int index, const juce::String& name, bool blankTrackNames)
{
    track.setName(name);

    if (getTrackChannelCount(index) == 2)
        track.state.setProperty(IDs::stereo, true, nullptr);

    // Hiding goes by position alone, so with blank names the leading tracks are flagged additional
    // without being hidden here.
    if (index >= firstAdditionalTrack)
        track.hidden = true;

    track.state.setProperty(IDs::additional, blankTrackNames || index >= firstAdditionalTrack, nullptr);
    track.getVolumePlugin()->setVolumeDb(0.0f);
}

juce::File Project::getSoundPadDirectory() const
{
    return getProjectDirectory().getChildFile(SOUND_PAD_FOLDER);
}

juce::File Project::getMarluneSettingDirectory() const
{
    return getProjectDirectory().getChildFile(MARLUNE_FOLDER);
}

bool Project::save()
{
    if (!isValid())
        return false;

    auto xml = state.createXml();

    if (xml == nullptr || !xml->writeTo(file))
        return false;

    // Cleared before onSaved runs, so the callback sees a project without unsaved changes; a
    // failed write has already returned and keeps both flags.
    edit->resetChangedStatus();
    padAssign->changed = false;

    if (onSaved)
        onSaved(*this);

    return true;
}

bool Project::hasUnsavedChanges() const
{
    return (edit != nullptr && edit->hasChangedSinceSaved()) || (padAssign != nullptr && padAssign->changed);
}

void Project::addUsedInUndoFile(const juce::String& path, bool relativeToProjectFolder)
{
    auto fullPath = relativeToProjectFolder ? getProjectDirectory().getChildFile(path).getFullPathName() : path;

    usedInUndoFiles.addIfNotAlreadyThere(fullPath, false);
}

} // namespace Orvantis
