/*
 * Checks how an edit and its document tree stay in step: what loading adds or corrects, what
 * survives saving, how source paths resolve, which changes count as unsaved and what one undo step
 * covers. The edit tests start from the fixture's edit with four audio tracks. A test that swaps
 * the document assigns the project tree first and then calls reopenEdit(), after which tracks and
 * clips must be fetched anew. Behaviour that depends on a pause is awaited by running the message
 * loop.
 */
#include "EditTestFixture.h"

#include <set>

namespace halden::test
{

using namespace engine;

namespace
{
// Gives null for text that is not well-formed XML, so the result is asserted before it is
// dereferenced.
std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    return juce::parseXML(text);
}
} // namespace

TEST_F(EditTest, ANewEditGainsTransportMasterVolumeAndMarkerTrackWithoutAChange)
{
    // A second tree is used because the fixture's edit already sits on the first. A ValueTree is a
    // handle to shared data, so parts added by the new edit show up through this variable too.
    auto fresh = TestEngine::makeProjectTree(testEngine.get()).getChildWithName(IDs::EDIT);
    auto other = testEngine.makeEdit(fresh, projectFile);

    EXPECT_TRUE(fresh.getChildWithName(IDs::TRANSPORT).isValid());
    EXPECT_TRUE(fresh.getChildWithName(IDs::MASTERVOLUME).getChildWithProperty(IDs::type, "volume").isValid());
    ASSERT_NE(other->getMasterVolumePlugin(), nullptr);
    ASSERT_NE(other->getMarkerTrack(), nullptr);
    // Completing the document on load must not look like editing: no unsaved change and nothing to
    // undo.
    EXPECT_FALSE(other->hasChangedSinceSaved());
    EXPECT_FALSE(other->getUndoManager().canUndo());
    EXPECT_EQ(other->getLength(), 0.0);
    EXPECT_EQ(other->getName(), "Show");

    other->ensureNumberOfAudioTracks(2);
    auto all = getAllTracks(*other);
    // The marker track is in this list as well, so two audio tracks make three entries, with the
    // marker track directly in front of the first.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0], other->getMarkerTrack());
    EXPECT_EQ(all[1]->getName(), "Track 1");
    EXPECT_EQ(all[2]->getName(), "Track 2");
    EXPECT_EQ(fresh.indexOf(other->getMarkerTrack()->state), fresh.indexOf(all[1]->state) - 1);
}

TEST_F(EditTest, EnsureNumberOfAudioTracksAppendsUndoablyAndKeepsExistingTracks)
{
    audioTrack(0).setName("Mic1");
    // Closes the step holding the rename. Without it the undo further down would take back "Mic1"
    // together with the new tracks.
    endTransaction();
    auto before = editXml();

    edit->ensureNumberOfAudioTracks(6);
    // The number is a minimum: with six tracks present, asking for three neither removes nor adds
    // any.
    edit->ensureNumberOfAudioTracks(3);

    auto tracks = getAudioTracks(*edit);
    ASSERT_EQ(tracks.size(), 6);
    EXPECT_EQ(tracks[0]->getName(), "Mic1");
    EXPECT_EQ(tracks[5]->getName(), "Track 6");
    ASSERT_NE(tracks[5]->getVolumePlugin(), nullptr);
    EXPECT_NEAR(tracks[5]->getVolumePlugin()->getVolumeDb(), 0.0f, 1.0e-4f);
    EXPECT_EQ(tracks[5]->pluginList.size(), 1);
    // This index counts the marker track at 0, so the third audio track, index 2 in the audio
    // list, is at 3.
    EXPECT_EQ(tracks[2]->getIndexInEditTrackList(), 3);
    EXPECT_EQ(tracks[2]->getSiblingTrack(-1, false), tracks[1]);
    EXPECT_EQ(tracks[5]->getSiblingTrack(1, true), nullptr);

    // True undoes and false redoes. Both calls above fall into one step, so a single undo goes
    // from six tracks back to four.
    edit->undoOrRedo(true);
    EXPECT_EQ(editXml(), before);
    EXPECT_EQ(getAudioTracks(*edit).size(), 4);
}

TEST_F(EditTest, ADamagedDocumentLoadsWithDefaultsAndKeepsWhatItDoesNotKnow)
{
    // Clip 7 carries values that are not numbers, are not finite or make no sense, and each must
    // read as a neutral value: speed 0 becomes 1, length -5 becomes 0. Clip 8 carries proper
    // numbers beyond the limits, which are clamped: speed 50 to 10 and gain 99 to 24.
    auto xml = parse(R"(<PROJECT><EDIT>
        <TRACK id="500" name="Odd" mute="yes" colour="red">
          <AUDIOCLIP id="7" name="a" source="Podcast/a.wav" start="abc" length="-5" offset="1e999"
                     gain="loud" speed="0" fadeIn="nan" timeStretchMode="9"/>
          <AUDIOCLIP id="8" name="b" source="Podcast/b.wav" start="4" length="2" speed="50" gain="99"/>
          <PLUGIN type="unknownEffect" id="9" depth="3"/>
          <FUTURETHING answer="42"><DEEP/></FUTURETHING>
        </TRACK>
        <STRANGEPART/>
      </EDIT></PROJECT>)");
    ASSERT_NE(xml, nullptr);
    project = juce::ValueTree::fromXml(*xml);
    // A deep copy, taken before reopening because loading adds parts to this same tree.
    auto originalTrack = project.getChild(0).getChild(0).createCopy();
    reopenEdit();

    auto tracks = getAudioTracks(*edit);
    ASSERT_EQ(tracks.size(), 1);
    auto& track = *tracks[0];
    ASSERT_EQ(track.getClips().size(), 2);

    auto* damaged = dynamic_cast<AudioClipBase*>(track.getClips()[0]);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->getName(), "a");
    EXPECT_EQ(damaged->getPosition().getStart(), 0.0);
    EXPECT_EQ(damaged->getPosition().getLength(), 0.0);
    EXPECT_EQ(damaged->getPosition().getOffset(), 0.0);
    EXPECT_EQ(damaged->getGainDB(), 0.0f);
    EXPECT_EQ(damaged->getSpeedRatio(), 1.0);
    EXPECT_EQ(damaged->getFadeIn(), 0.0);
    EXPECT_EQ(damaged->getTimeStretchMode(), TimeStretcher::disabled);
    EXPECT_FALSE(track.isMuted(false));

    auto* clamped = dynamic_cast<AudioClipBase*>(track.getClips()[1]);
    ASSERT_NE(clamped, nullptr);
    EXPECT_EQ(clamped->getSpeedRatio(), 10.0);
    EXPECT_EQ(clamped->getGainDB(), 24.0f);

    // Nothing read is rewritten; the only additions are the engine's own parts.
    EXPECT_EQ(damaged->state["start"].toString(), "abc");
    EXPECT_EQ(track.state.getChildWithName("FUTURETHING").getChild(0).getType().toString(), "DEEP");
    EXPECT_EQ(track.state["colour"].toString(), "red");
    EXPECT_TRUE(edit->state.getChildWithName("STRANGEPART").isValid());
    EXPECT_EQ(track.pluginList.size(), 1); // the unknown effect has no object, but stays
    EXPECT_TRUE(track.state.getChildWithProperty(IDs::type, "unknownEffect").isValid());
    ASSERT_NE(track.getVolumePlugin(), nullptr);

    // The volume plug-in is the one thing loading adds to the track. With it taken out of a copy,
    // the rest must match the original, unknown properties and children included.
    auto repairedTrack = track.state.createCopy();
    repairedTrack.removeChild(repairedTrack.getChildWithProperty(IDs::type, "volume"), nullptr);
    EXPECT_TRUE(repairedTrack.isEquivalentTo(originalTrack));

    EXPECT_FALSE(edit->hasChangedSinceSaved());
    EXPECT_FALSE(edit->getUndoManager().canUndo());
    // The highest ID in the document is the track's 500, so a new one must lie above it to clash
    // with nothing.
    EXPECT_GT(edit->createNewItemID().getRawID(), 500);
    EXPECT_EQ(edit->state.indexOf(edit->getMarkerTrack()->state), edit->state.indexOf(track.state) - 1);
}

TEST_F(EditTest, SavingAndReloadingGivesTheSameDocument)
{
    auto& mic = audioTrack(0);
    addClip(mic, "interview", 1.5, 12.25, 0.5)->setFadeIn(0.75);
    addClip(audioTrack(2), "music", 3.0, 4.0)->setGainDB(-6.0f);
    edit->getMarkerTrack()->insertNewClip(TrackItem::Type::marker, {20.0, 20.0}, nullptr);
    mic.setMute(true);
    mic.getVolumePlugin()->setVolumeDb(-3.0f);

    projectFolder.createDirectory();
    ASSERT_TRUE(project.createXml()->writeTo(projectFile));
    // Kept as text, so it outlives the edit and can be compared with the reloaded document.
    auto savedEdit = editXml();
    edit->resetChangedStatus();

    auto reloaded = juce::parseXML(projectFile);
    ASSERT_NE(reloaded, nullptr);
    // The tree must be replaced before reopening, since reopenEdit() takes the edit from it;
    // otherwise the old data in memory would be tested instead of the file.
    project = juce::ValueTree::fromXml(*reloaded);
    reopenEdit();

    EXPECT_EQ(editXml(), savedEdit);
    EXPECT_FALSE(edit->hasChangedSinceSaved());
    EXPECT_TRUE(audioTrack(0).isMuted(false));
    EXPECT_NEAR(audioTrack(0).getVolumePlugin()->getVolumeDb(), -3.0f, 1.0e-4f);
    ASSERT_EQ(audioTrack(0).getClips().size(), 1);
    auto* clip = dynamic_cast<WaveAudioClip*>(audioTrack(0).getClips()[0]);
    ASSERT_NE(clip, nullptr);
    // 1.5, 12.25 and 0.75 are exact in binary, so plain equality holds after the trip through
    // text.
    EXPECT_EQ(clip->getPosition().getStart(), 1.5);
    EXPECT_EQ(clip->getPosition().getLength(), 12.25);
    EXPECT_EQ(clip->getFadeIn(), 0.75);
    EXPECT_TRUE(clip->getAudioFile().isValid());
    // The clips end at 13.75 and 7, so it is the marker of zero length at 20 that sets the length.
    EXPECT_EQ(edit->getLength(), 20.0);
}

TEST_F(EditTest, SourcesInsideTheProjectAreRelativeAndResolveInACopiedFolder)
{
    auto inside = addClip(audioTrack(0), "take", 0.0, 5.0);
    auto outsideFile = wavs.write("Elsewhere/jingle.wav", {});
    auto outside = audioTrack(1).insertWaveClip("jingle", outsideFile, {{0.0, 1.0}, 0.0}, false);
    // "ProjectOld" begins with the project folder's own name. A comparison of path text alone
    // would take this file to be inside the project, but it must be stored with its full path.
    auto siblingFile = wavs.write("ProjectOld/old.wav", {});
    auto sibling = audioTrack(2).insertWaveClip("old", siblingFile, {{0.0, 1.0}, 0.0}, false);

    EXPECT_EQ(inside->state[IDs::source].toString(), "Podcast/take.wav");
    EXPECT_EQ(outside->state[IDs::source].toString(), outsideFile.getFullPathName());
    EXPECT_EQ(sibling->state[IDs::source].toString(), siblingFile.getFullPathName());
    ASSERT_TRUE(project.createXml()->writeTo(projectFile));
    edit.reset();

    auto moved = wavs.getFolder().getChildFile("Moved/Show Copy");
    // Only the parent is made here; copyDirectoryTo() creates the target folder itself.
    ASSERT_TRUE(moved.getParentDirectory().createDirectory());
    ASSERT_TRUE(projectFolder.copyDirectoryTo(moved));
    // With the original gone, the relative source can be found only in the copy.
    projectFolder.deleteRecursively();

    // Both the file and the tree are handed on by reopenEdit(), so both must point at the copy
    // before the call.
    projectFile = moved.getChildFile("Show.vmq");
    project = juce::ValueTree::fromXml(*juce::parseXML(projectFile));
    reopenEdit();

    auto* clip = dynamic_cast<AudioClipBase*>(audioTrack(0).getClips()[0]);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->getCurrentSourceFile().isAChildOf(moved));
    EXPECT_TRUE(clip->getAudioFile().isValid());

    // The resolved path has to match, as text, one that a walk through the folder yields. That
    // asks for more than reaching the same file.
    juce::StringArray listed;

    for (const auto& entry : juce::RangedDirectoryIterator(moved, true, "*.wav"))
        listed.add(entry.getFile().getFullPathName());

    EXPECT_TRUE(listed.contains(clip->getCurrentSourceFile().getFullPathName()));
    EXPECT_EQ(dynamic_cast<AudioClipBase*>(audioTrack(1).getClips()[0])->getCurrentSourceFile(), outsideFile);
}

TEST_F(EditTest, RelativeReferencesResolveOnlyInsideTheProject)
{
    EXPECT_EQ(SourceFileReference::findFileFromString(*edit, ""), juce::File());
    EXPECT_EQ(SourceFileReference::findFileFromString(*edit, "Podcast/a.wav"),
              projectFolder.getChildFile("Podcast/a.wav"));
    EXPECT_EQ(SourceFileReference::findFileFromString(*edit, "/tmp/x.wav"), juce::File("/tmp/x.wav"));
    // This path climbs out of the project folder and gives no file, while the absolute path above
    // is taken as written.
    EXPECT_EQ(SourceFileReference::findFileFromString(*edit, "../../etc/passwd"), juce::File());
    EXPECT_EQ(SourceFileReference::findPathFromFile(*edit, juce::File(), true), "");
    // With false as the last argument, even a file inside the project is given by its full path.
    EXPECT_EQ(SourceFileReference::findPathFromFile(*edit, projectFolder.getChildFile("Podcast/x.wav"), false),
              projectFolder.getChildFile("Podcast/x.wav").getFullPathName());
}

struct ChangedFlagCase
{
    const char* what;
    std::function<void(Edit&)> change;
    // What hasChangedSinceSaved() must return once the change has run on an edit whose flag was
    // just reset.
    bool counts;
};

TEST_F(EditTest, OnlyDocumentChangesMarkTheEditChanged)
{
    // The cases run in order on one edit and their changes stay, so a new case must still alter
    // something when its turn comes: five tracks are asked for because four exist. Passing no undo
    // manager does not decide the result, since looping and the edit's fade are both set that way
    // and only the fade counts.
    const ChangedFlagCase cases[] = {
        {"transport setting", [](Edit& e) { e.state.getChildWithName(IDs::TRANSPORT).setProperty(IDs::looping, true, nullptr); }, false},
        {"input destination",
         [](Edit& e) {
             // The list joins the edit before it gets its child, so two separate additions reach
             // the edit's tree.
             juce::ValueTree devices(IDs::INPUTDEVICES);
             e.state.appendChild(devices, nullptr);
             devices.appendChild(juce::ValueTree(IDs::INPUTDEVICE), nullptr);
         },
         false},
        {"view state", [](Edit& e) { e.state.getOrCreateChildWithName(IDs::EDITVIEWSTATE, nullptr).setProperty("zoom", 3, nullptr); }, false},
        {"selected range", [](Edit& e) { e.state.setProperty(IDs::selected_range_end, 4.0, nullptr); }, false},
        {"arming", [](Edit& e) { getAudioTracks(e)[0]->state.setProperty(IDs::armed, true, nullptr); }, false},
        {"level under suspension",
         [](Edit& e) {
             // Lasts to the end of the lambda and so covers both setters. The fader and track name
             // cases show that such properties count without it.
             Edit::ScopedUndoSuspension suspension(e);
             getAudioTracks(e)[0]->getVolumePlugin()->setVolumeDb(-10.0f);
             getAudioTracks(e)[1]->setMute(true);
         },
         false},
        {"track name", [](Edit& e) { getAudioTracks(e)[0]->setName("Guest"); }, true},
        {"edit fade", [](Edit& e) { e.state.setProperty(IDs::fadeIn, 1.0, nullptr); }, true},
        {"fader", [](Edit& e) { getAudioTracks(e)[0]->getVolumePlugin()->setSliderPos(0.5f); }, true},
        {"new track", [](Edit& e) { e.ensureNumberOfAudioTracks(5); }, true},
        {"marker", [](Edit& e) { e.getMarkerTrack()->insertNewClip(TrackItem::Type::marker, {1.0, 1.0}, nullptr); }, true},
        {"plug-in change", [](Edit& e) { e.pluginChanged(*getAudioTracks(e)[0]->getVolumePlugin()); }, true},
    };

    for (const auto& c : cases)
    {
        // Needed for each case, or a change that counted would leave the flag set for the next
        // one.
        edit->resetChangedStatus();
        c.change(*edit);
        EXPECT_EQ(edit->hasChangedSinceSaved(), c.counts) << c.what;
    }

    edit->resetChangedStatus();
    EXPECT_FALSE(edit->hasChangedSinceSaved());
}

TEST_F(EditTest, ChangesUnderSuspensionStayOutOfTheUndoHistory)
{
    {
        // The inner block ends the suspension before the checks, which then show that the values
        // stayed although no step was recorded.
        Edit::ScopedUndoSuspension suspension(*edit);
        EXPECT_EQ(edit->getUndoManagerIfRecording(), nullptr);
        audioTrack(0).setSolo(true);
        audioTrack(0).getVolumePlugin()->setVolumeDb(-20.0f);
    }

    EXPECT_TRUE(audioTrack(0).isSolo(false));
    EXPECT_FALSE(edit->getUndoManager().canUndo());
    // Solo on the first track makes the second inaudible, as it is not soloed itself.
    EXPECT_TRUE(edit->areAnyTracksSolo());
    EXPECT_TRUE(audioTrack(0).isTrackAudible(true));
    EXPECT_FALSE(audioTrack(1).isTrackAudible(true));

    // Begin and end may come from different callbacks.
    edit->suspendUndoRecording();
    // Suspensions nest: after two begins, the first resume still leaves recording off and only the
    // second turns it on.
    edit->suspendUndoRecording();
    edit->resumeUndoRecording();
    EXPECT_TRUE(edit->isUndoRecordingSuspended());
    edit->resumeUndoRecording();
    EXPECT_FALSE(edit->isUndoRecordingSuspended());
    EXPECT_EQ(edit->getUndoManagerIfRecording(), &edit->getUndoManager());
}

TEST_F(EditTest, APauseInEditingEndsTheUndoStepButAnInhibitorHoldsItOpen)
{
    // No actions in the current transaction means that a new one has begun, so the next change
    // starts a step of its own.
    const auto stepEnded = [this] { return edit->getUndoManager().getNumActionsInCurrentTransaction() == 0; };
    audioTrack(0).setName("one");
    EXPECT_TRUE(runMessageLoopUntil(stepEnded)) << "the pause ends the step";
    audioTrack(0).setName("two");
    // Only "two" is taken back, because the pause had already closed the step with "one".
    edit->undoOrRedo(true);
    EXPECT_EQ(audioTrack(0).getName(), "one");

    auto inhibitor = std::make_unique<UndoTransactionInhibitor>(*edit);
    audioTrack(1).setName("three");
    // The loop runs with nothing edited, yet the inhibitor keeps the step open, so "three" and
    // "four" end up in the same one.
    runMessageLoopFor(500);
    audioTrack(1).setName("four");

    // Dropped on a job thread, as the automatic effect does.
    std::thread([&] { inhibitor.reset(); }).join();
    // The thread has been joined, so the inhibitor is gone before the loop runs. Waiting here
    // keeps "five" out of the held step.
    EXPECT_TRUE(runMessageLoopUntil(stepEnded)) << "dropping the inhibitor ends the step";
    audioTrack(1).setName("five");

    edit->undoOrRedo(true);
    EXPECT_EQ(audioTrack(1).getName(), "four");
    // The first undo removed "five". This one removes "four" and "three" together and lands on the
    // name the track had at the start.
    edit->undoOrRedo(true);
    EXPECT_EQ(audioTrack(1).getName(), "Track 2");
    edit->undoOrRedo(false);
    EXPECT_EQ(audioTrack(1).getName(), "four");
}

TEST_F(EditTest, AudioFileInformationIsCachedUntilTheFileChanges)
{
    auto file = projectFolder.getChildFile("Podcast/changing.wav");
    WavSpec spec;
    spec.lengthSeconds = 1.0;
    ASSERT_TRUE(TestWavFiles::writeWav(file, spec));

    // The same object is kept while the file is rewritten, so its answers must follow the file and
    // not the moment it was made.
    AudioFile audio(testEngine.get(), file);
    EXPECT_TRUE(audio.isValid());
    EXPECT_EQ(audio.getNumChannels(), 1);
    EXPECT_NEAR(audio.getLength(), 1.0, 1.0e-9);
    EXPECT_EQ(audio.getInfo().bitsPerSample, 24);

    spec.lengthSeconds = 2.0;
    spec.numChannels = 2;
    ASSERT_TRUE(TestWavFiles::writeWav(file, spec));
    // Two quick writes can get the same time stamp, so the time is moved five seconds ahead to
    // make the second write show as a change.
    file.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::seconds(5));
    EXPECT_EQ(audio.getNumChannels(), 2);
    // Two seconds at 48000 samples per second; a stale entry would still give half of that.
    EXPECT_EQ(audio.getLengthInSamples(), 96000);

    auto garbage = projectFolder.getChildFile("Podcast/garbage.wav");
    ASSERT_TRUE(garbage.replaceWithText("not audio"));
    EXPECT_FALSE(AudioFile(testEngine.get(), garbage).isValid());
    EXPECT_FALSE(AudioFile(testEngine.get(), projectFolder.getChildFile("missing.wav")).isValid());

    // Drops what the manager holds, after which the existing object must be able to read the file
    // again.
    testEngine.get().getAudioFileManager().releaseAllFiles();
    testEngine.get().getAudioFileManager().clearFiles();
    EXPECT_TRUE(audio.isValid());
    EXPECT_EQ(testEngine.get().getProjectManager().getProjectItem(edit->getProjectItemID()), nullptr);
}

TEST(ProjectItemIDTest, FreshIDsKeepTheirProjectAndDrawPositiveItemNumbers)
{
    std::set<int> items;

    for (int i = 0; i < 20; ++i)
    {
        const auto id = ProjectItemID::createNewID(7);
        EXPECT_EQ(id.getProjectID(), 7);
        EXPECT_GT(id.getItemID(), 0);
        items.insert(id.getItemID());
    }

    // The set keeps distinct numbers only. Twenty draws may repeat some, so more than one distinct
    // value is all that is asked.
    EXPECT_GT(items.size(), 1u) << "the item numbers are drawn, not counted from a fixed start";
}

} // namespace halden::test
