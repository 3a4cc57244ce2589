/*
 * Imports multichannel recordings from the simulated card into a new project, then opens that
 * project to check its tracks, clips, markers and audio files. useProjects() has to come before
 * import(), because the job needs a project manager in its context; import() runs the job and
 * keeps the project path for the test. The recordings come from SimCard, from the application's
 * own writer, or from hand-written headers with wrong values. Each test also expects the card
 * back, whether the import succeeded or was refused.
 */
#include "PadJobFixture.h"

#include "Core/FileUtilities.h"
#include "Core/Project_.h"
#include "Core/ProjectManager.h"
#include "Export/PolyFileWriter.h"
#include "Pads/ImportPolyFileThread.h"
#include "Support/HandWrittenWav.h"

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
        // Answers at once, inside the job's own call. An empty name becomes an empty URL, which
        // stands for a cancelled chooser.
        job->chooseFile = [this, podcast, chosenName](const juce::File& start, std::function<void(juce::URL)> chosen) {
            startFolder = start;
            chosen(chosenName.isEmpty() ? juce::URL() : juce::URL(podcast.getChildFile(chosenName)));
        };
        auto outcome = run(job);
        // Copied here because the job is gone once this method returns. Each import overwrites the
        // path of the one before.
        projectPath = job->importedProjectPath;
        return outcome;
    }

    // The order matters: useCard() creates the context, a copy of it gets the project manager, and
    // resetContext() puts that copy in place. A manager set before useCard() would be lost with
    // the old context.
    void useProjects(const SimCard& card)
    {
        useCard(card);
        auto jobContext = Orvantis::DeviceJobContext::get();
        jobContext.projectManager = &projects;
        resetContext(jobContext);
    }

    // The engine belongs to the base class, so it exists before this member and outlives it.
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

    // Choosing the second fragment still has to import the series from its first one, and the
    // project is named without the number.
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
    // Four mono and four stereo tracks use channels 1 to 12 of the 14; the last two are the mix,
    // which goes to the ninth track.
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

    // The first stereo track follows the four mono ones, so its sides are source channels 4 and 5
    // counted from 0.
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

namespace
{
/** A card holding this application's own export of an edit 0.3 s long with markers in each of
    its three fragments (frames 0, 4800 and 9600 on), one on a boundary and one past the end. */
SimCard withOwnExport(const juce::File& parent)
{
    auto card = SimCard::withDefaults(parent);
    auto mic = parent.getChildFile("renders/mic1.wav");
    // 14400 frames at 48 kHz are the 0.3 s of the edit.
    halden::test::HandWrittenWav::write(mic, {48000, 1, 24}, std::vector<int>(14400, 1000000));

    // The device's tracks (four mono, four stereo), then the mix: 14 channels, mostly silent.
    std::vector<Orvantis::PolyFileWriter::Input> inputs{{mic, 1}, {{}, 1}, {{}, 1}, {{}, 1}};
    // Adds five silent stereo inputs to the four mono ones: 4 + 5 * 2 = 14 channels.
    inputs.resize(9, {{}, 2});
    // The marker at 0.1 s falls on frame 4800, the first of the second fragment, and the one at
    // 0.35 s lies behind the end at 0.3 s.
    Orvantis::PolyFileWriter writer(inputs, {{0.02, "A"}, {0.1, "B"}, {0.15, "C"}, {0.25, "D"}, {0.35, "E"}});
    // Frames times channels times 3 bytes per sample is 604800 bytes, and a third of that is
    // 201600, or 4800 frames per fragment.
    writer.setBytesPerFragment(14400 * 14 * 3 / 3);
    auto written = writer.write(card.getPodcastFolder().getChildFile("show.wav"), [] { return false; }, {});
    EXPECT_EQ(written.fragments.size(), 3u);
    return card;
}

/** The device's own series: three fragments of 0.1 s, each with its cues from its own start. */
SimCard withDeviceSeries(const juce::File& parent)
{
    SimCard::Poly poly;
    poly.numFragments = 3;
    // Frame 4000 is 4000 / 48000 = 2/24 s, the term used in the expected times below.
    poly.cues = {0, 2400, 4000};
    return SimCard::withPoly(parent, poly);
}

// Holds a function instead of a finished card, because parameters are made before any test has its
// temporary folder. The marker times have to be in ascending order, as they are compared with a
// sorted list.
struct MarkerCase
{
    const char* name;
    SimCard (*makeCard)(const juce::File&);
    const char* chosen;
    std::vector<double> markerTimes;
};

// Lets a failure message show the name of the case instead of the raw bytes of the struct.
void PrintTo(const MarkerCase& c, std::ostream* out)
{
    *out << c.name;
}
} // namespace

class PolyImportMarkers : public PolyImport, public testing::WithParamInterface<MarkerCase>
{
};

// The count is compared before the times, so a marker that several fragments brought in again
// would fail here even if its time were right.
TEST_P(PolyImportMarkers, EachMarkerIsPlacedOnceAtItsOwnTime)
{
    useProjects(GetParam().makeCard(folder.getFile().getChildFile("sim")));

    auto outcome = import(GetParam().chosen);

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    Orvantis::Project project(juce::File(projectPath), engine.get());
    ASSERT_TRUE(project.isValid());
    std::vector<double> times;
    for (auto* marker : project.edit->getMarkerTrack()->getClips())
        times.push_back(marker->getPosition().getStart());
    std::sort(times.begin(), times.end());

    const auto& expected = GetParam().markerTimes;
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], expected[i], 1e-6) << "marker " << i;
    EXPECT_NEAR(engine::getAudioTracks(*project.edit)[0]->getClips()[2]->getPosition().getStart(), 0.2, 1e-6);
    expectCardGivenBack();
}

// The export keeps all five markers, including the one past the end. The device series gives two
// per fragment, since its cue at 0 makes none: 3 * 2 = 6. The name of a case becomes part of the
// test name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    OwnAndDeviceSeries, PolyImportMarkers,
    testing::Values(MarkerCase{"OwnExport", withOwnExport, "show_02.wav", {0.02, 0.1, 0.15, 0.25, 0.35}},
                    MarkerCase{"DeviceSeries",
                               withDeviceSeries,
                               "poly_01.wav",
                               {0.05, 2.0 / 24.0, 0.15, 0.1 + 2.0 / 24.0, 0.25, 0.2 + 2.0 / 24.0}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
/** A cue chunk whose count claims two billion cues, holding one at frame 2400. */
juce::MemoryBlock cueChunkWithAbsurdCount()
{
    // The chunk size is true, 4 bytes of count and one record of 24, and only the count is wrong.
    // A reader that reserved room or looped by the count would run far past the chunk.
    juce::MemoryOutputStream out;
    out.write("cue ", 4);
    out.writeInt(4 + 24);
    out.writeInt(2000000000);
    for (int field : {1, 0, 0x61746164 /* "data" */, 0, 0, 2400})
        out.writeInt(field);
    return out.getMemoryBlock();
}

/** A hand-written poly file of 4800 frames of 14 channels at 24 bits, damaged as a case says. */
struct DamagedPoly
{
    // An empty failure means that the import has to succeed; only then are the seconds and markers
    // compared. Otherwise it is a part of the expected message.
    const char* name;
    halden::test::HandWrittenWav::Header header;
    const char* failure; // empty: imported
    double importedSeconds;
    int numMarkers;
};

void PrintTo(const DamagedPoly& c, std::ostream* out)
{
    *out << c.name;
}

// Cases whose damage lies elsewhere leave both declared sizes at -1. The sizes come first because
// most cases change only those.
halden::test::HandWrittenWav::Header polyHeader(juce::int64 declaredDataSize, juce::int64 declaredRiffSize = -1,
                                                juce::uint32 rate = 48000, juce::uint16 channels = 14)
{
    return {rate, channels, 24, declaredDataSize, declaredRiffSize, {}};
}
} // namespace

class PolyImportOfDamagedFiles : public PolyImport, public testing::WithParamInterface<DamagedPoly>
{
};

// All cases hold 4800 real frames, 0.1 s at 48 kHz, whatever the header declares. The imported
// length therefore has to follow the bytes in the file: 4800 * 14 * 3 = 201600, not the declared
// 500000000.
TEST_P(PolyImportOfDamagedFiles, NeitherTrustsTheHeaderNorWritesWithoutBound)
{
    const auto& c = GetParam();
    auto card = SimCard::withDefaults(folder.getFile().getChildFile("sim"));
    const auto frames = 4800;
    halden::test::HandWrittenWav::write(card.getPodcastFolder().getChildFile("poly.wav"), c.header,
                                        std::vector<int>((size_t) frames * c.header.numChannels, 1 << 20));
    useProjects(card);

    auto outcome = import("poly.wav");

    // Stands before the early return so that refused files are covered too.
    expectCardGivenBack();
    if (juce::String(c.failure).isNotEmpty())
    {
        EXPECT_TRUE(outcome.result.getErrorMessage().contains(c.failure)) << outcome.result.getErrorMessage();
        return;
    }

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    juce::File document(projectPath);
    Orvantis::Project project(document, engine.get());
    ASSERT_TRUE(project.isValid());
    auto* mic = engine::getAudioTracks(*project.edit)[0];
    ASSERT_EQ(mic->getClips().size(), 1);
    EXPECT_NEAR(mic->getClips()[0]->getPosition().getLength(), c.importedSeconds, 1e-6);
    // 4800 mono frames at 24 bits take 14400 bytes, so the limit leaves room for a header but not
    // for audio written on up to the declared size.
    EXPECT_LT(document.getSiblingFile("Podcast").getChildFile("marlune_mic1.wav").getSize(), 20000);
    EXPECT_EQ(project.edit->getMarkerTrack()->getClips().size(), c.numMarkers);
}

// A declared size of zero is not taken as an empty recording, and the absurd count still yields
// the one cue that is present. An impossible rate or channel count is refused with a message that
// names the value.
INSTANTIATE_TEST_SUITE_P(
    HandWrittenPolyFiles, PolyImportOfDamagedFiles,
    testing::Values(DamagedPoly{"DataSizeBeyondTheFile", polyHeader(500000000), "", 0.1, 0},
                    DamagedPoly{"CutOffRecordingWithSizesOfZero", polyHeader(0, 0), "", 0.1, 0},
                    DamagedPoly{"CutOffRecordingWithADataSizeOfZero", polyHeader(0), "", 0.1, 0},
                    DamagedPoly{"AbsurdCueCount", {48000, 14, 24, -1, -1, cueChunkWithAbsurdCount()}, "", 0.1, 1},
                    DamagedPoly{"RateOfTwoGigahertz", polyHeader(-1, -1, 2000000000), "sample rate of 2000000000 Hz", 0,
                                0},
                    DamagedPoly{"TwoThousandChannels", polyHeader(-1, -1, 48000, 2000), "2000 channels", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The header is the same as in the cut-off case with sizes of zero; only the absence of frames
// turns it into a failure.
TEST_F(PolyImport, ARecordingWithoutAudioFailsClearly)
{
    auto card = SimCard::withDefaults(folder.getFile().getChildFile("sim"));
    halden::test::HandWrittenWav::write(card.getPodcastFolder().getChildFile("poly.wav"), polyHeader(0, 0), {});
    useProjects(card);

    EXPECT_EQ(import("poly.wav").result.getErrorMessage(), "The poly file holds no audio.");
    expectCardGivenBack();
}

// With two channels there is nothing for the single tracks, so the audio goes to the mix track,
// index 8, and the first track stays empty.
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

// Runs three imports on one context, so each has to leave the card and the context fit for the
// next. The folders are counted before the first, so a project left by any of them would show.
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
    // Polled with the message loop running, because the project may be removed only after the job
    // has reported its failure.
    EXPECT_TRUE(runLoopUntil([&] { return projectsFolder.findChildFiles(juce::File::findDirectories, false).size() == before; }))
        << "the failed import's project is removed again";
    expectCardGivenBack();
}

// The default card has no recordings, so the job has to fail with its own message whatever name
// the chooser would give.
TEST_F(PolyImport, AnEmptyRecordingsFolderFails)
{
    useProjects(SimCard::withDefaults(folder.getFile().getChildFile("sim")));

    EXPECT_EQ(import("poly.wav").result.getErrorMessage(), "There is no Podcast file.");
    expectCardGivenBack();
}
