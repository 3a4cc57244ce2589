#include "PadJobFixture.h"

#include "Core/FileUtilities.h"
#include "Core/Project_.h"
#include "Core/ProjectManager.h"
#include "Pads/ImportPolyFileThread.h"

using halden::test::PadJobTest;
using halden::test::SimCard;
using Orvantis::ImportPolyFileThread;

class PolyImport : public PadJobTest
{
protected:
    /** Runs the import with the chooser answering `chosenName` in the card's "PODCAST" folder. */
    Outcome import(const juce::String& chosenName)
    {
        auto job = std::make_shared<ImportPolyFileThread>(true);
        auto podcast = device->getCardFolder().getChildFile("PODCAST");
        job->chooseFile = [this, podcast, chosenName](const juce::File& start, std::function<void(juce::URL)> chosen) {
            startFolder = start;
            chosen(chosenName.isEmpty() ? juce::URL() : juce::URL(podcast.getChildFile(chosenName)));
        };
        auto outcome = run(job);
        projectPath = job->importedProjectPath;
        return outcome;
    }

    void useProjects(const SimCard& card)
    {
        useCard(card);
        auto jobContext = Orvantis::DeviceJobContext::get();
        jobContext.projectManager = &projects;
        resetContext(jobContext);
    }

    Orvantis::ProjectManager projects{[this] { return &engine.get(); }};
    juce::File startFolder;
    juce::String projectPath;
};

TEST_F(PolyImport, FragmentsAreSplitIntoTrackFilesJoinedEndToEndWithTheirCues)
{
    SimCard::Poly poly;
    poly.numChannels = 14;
    poly.numFragments = 3;
    poly.framesPerFragment = 4800;
    poly.cues = {0, 2400};
    useProjects(SimCard::withPoly(folder.getFile().getChildFile("sim"), poly));

    auto outcome = import("poly_02.wav");

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_EQ(startFolder, device->getCardFolder().getChildFile("PODCAST"));
    ASSERT_TRUE(projectPath.isNotEmpty());
    juce::File document(projectPath);
    EXPECT_EQ(document.getFileNameWithoutExtension(), "poly");

    Orvantis::Project project(document, engine.get());
    ASSERT_TRUE(project.isValid());
    auto tracks = engine::getAudioTracks(*project.edit);
    ASSERT_GE(tracks.size(), 8);
    for (int t = 0; t < 8; ++t)
    {
        ASSERT_EQ(tracks[t]->getClips().size(), 3) << "track " << t;
        EXPECT_NEAR(tracks[t]->getClips()[1]->getPosition().getStart(), 0.1, 1e-6);
        EXPECT_NEAR(tracks[t]->getClips()[2]->getPosition().getStart(), 0.2, 1e-6);
    }

    auto* markers = project.edit->getMarkerTrack();
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->getClips().size(), 3) << "the cue at 0 makes no marker";
    EXPECT_NEAR(markers->getClips()[0]->getPosition().getStart(), 0.05, 1e-6);
    EXPECT_NEAR(markers->getClips()[2]->getPosition().getStart(), 0.25, 1e-6);

    auto usb = document.getSiblingFile("Podcast").getChildFile("marlune_usb.wav");
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(usb.createInputStream().release(), true));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_EQ(reader->bitsPerSample, 24u);
    juce::AudioBuffer<float> frames(2, 16);
    reader->read(&frames, 0, 16, 0, true, true);
    EXPECT_NEAR(frames.getSample(0, 8), SimCard::polyChannelValue(4), 1e-4) << "the fifth source channel";
    EXPECT_NEAR(frames.getSample(1, 8), SimCard::polyChannelValue(5), 1e-4);
    expectCardGivenBack();
}

TEST_F(PolyImport, AStereoRecordingGoesToTheNinthTrack)
{
    SimCard::Poly poly;
    poly.numChannels = 2;
    useProjects(SimCard::withPoly(folder.getFile().getChildFile("sim"), poly));

    auto outcome = import("poly.wav");

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    Orvantis::Project project(juce::File(projectPath), engine.get());
    auto tracks = engine::getAudioTracks(*project.edit);
    EXPECT_EQ(tracks[8]->getClips().size(), 1);
    EXPECT_EQ(tracks[0]->getClips().size(), 0);
    EXPECT_TRUE(juce::File(projectPath).getSiblingFile("Podcast").getChildFile("marlune_2mix.wav").existsAsFile());
    expectCardGivenBack();
}

TEST_F(PolyImport, RefusalsCreateNoProjectAndGiveTheCardBack)
{
    auto card = SimCard::withHiddenCompanion(folder.getFile().getChildFile("sim"));
    card.getPodcastFolder().getChildFile("broken.wav").replaceWithText("RIFF but nothing else");
    useProjects(card);
    auto projectsFolder = Orvantis::getDefaultProjectsDirectory();
    auto before = projectsFolder.findChildFiles(juce::File::findDirectories, false).size();

    EXPECT_EQ(import("._poly.wav").result.getErrorMessage(), "You cannot import a poly file that starts with \"._\".");
    EXPECT_TRUE(import("").result.wasOk()) << "a cancelled chooser is no failure";
    EXPECT_TRUE(projectPath.isEmpty());

    EXPECT_EQ(import("broken.wav").result.getErrorMessage(), "Import failed.");
    EXPECT_TRUE(runLoopUntil([&] { return projectsFolder.findChildFiles(juce::File::findDirectories, false).size() == before; }))
        << "the failed import's project is removed again";
    expectCardGivenBack();
}

TEST_F(PolyImport, AnEmptyRecordingsFolderFails)
{
    useProjects(SimCard::withDefaults(folder.getFile().getChildFile("sim")));

    EXPECT_EQ(import("poly.wav").result.getErrorMessage(), "There is no Podcast file.");
    expectCardGivenBack();
}
