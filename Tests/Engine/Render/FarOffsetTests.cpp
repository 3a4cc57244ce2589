#include "RenderTestFixture.h"
#include "Support/ExportSignals.h"

namespace halden::test
{

namespace
{
/** How the offset reaches the clip: its setter, a document that is then opened, or a write
    to the clip's tree that no loading repairs. */
enum class Route
{
    insertion,
    document,
    treeWrite
};

struct OffsetCase
{
    const char* name;
    double offset;
    Route route;
    /** Seconds of the file's sound at the clip's start. */
    double soundingSeconds;
};

constexpr double fileSeconds = 1.0, clipStart = 0.5, clipLength = 1.0;

const OffsetCase offsetCases[] = {
    {"insideTheFile", 0.0, Route::insertion, 1.0},
    {"endingInsideTheClip", 0.5, Route::insertion, 0.5},
    {"justPastTheEnd", fileSeconds, Route::insertion, 0.0},
    {"farPastTheEnd", 300000.0, Route::insertion, 0.0},
    {"farPastTheEndInADocument", 300000.0, Route::document, 0.0},
    {"farPastTheEndWrittenToTheTree", 300000.0, Route::treeWrite, 0.0},
    {"atTheMaximumLength", engine::Edit::maximumLength, Route::insertion, 0.0},
    {"beyondAnyLengthInADocument", 1.0e300, Route::document, 0.0},
    {"beyondAnyLengthWrittenToTheTree", 1.0e300, Route::treeWrite, 0.0},
};

struct FarOffsetParam
{
    OffsetCase offset;
    /** Another rate than the mix's makes the clip go through the interpolator. */
    bool otherRate;
};

std::vector<FarOffsetParam> allCases()
{
    std::vector<FarOffsetParam> cases;

    for (auto& offset : offsetCases)
        for (auto otherRate : {false, true})
            cases.push_back({offset, otherRate});

    return cases;
}
} // namespace

class FarOffsetTest : public RenderTest, public testing::WithParamInterface<FarOffsetParam>
{
};

TEST_P(FarOffsetTest, ReadsOnlyWhatLiesInsideTheFileAndSilenceBeyond)
{
    const auto& c = GetParam().offset;
    const auto clipRate = GetParam().otherRate ? 11025.0 : sourceRate;
    auto file = wavs.getFolder().getChildFile("Project/Podcast/tone.wav");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE(writeWavFile(file, makeSine(1, clipRate, fileSeconds, 440.0, 0.5f), clipRate, 24));

    // A longer silent clip at the sources' rate decides the mix rate.
    WavSpec silence;
    silence.signal = WavSpec::Signal::silence;
    silence.lengthSeconds = 2.0;
    placeClip(1, source("silence", silence), 0.0, 2.0);

    auto* clip = placeClip(0, file, clipStart, clipLength, c.route == Route::insertion ? c.offset : 0.0);
    ASSERT_NE(clip, nullptr);

    if (c.route != Route::insertion)
        clip->state.setProperty(engine::IDs::offset, c.offset, nullptr);

    if (c.route == Route::document)
        reopenEdit();

    if (c.route != Route::treeWrite)
    {
        const auto* reloaded = audioTrack(0).getClips()[0];
        EXPECT_EQ(reloaded->getPosition().getOffset(), std::min(c.offset, engine::Edit::maximumLength));
    }

    auto parameters = exportParameters(output("far"));
    auto outcome = render(parameters);
    ASSERT_TRUE(outcome.completedOk);

    const auto& samples = outcome.audio.samples;
    ASSERT_EQ(samples.getNumSamples(), 2 * (int) sourceRate);
    const auto frameAt = [](double seconds) { return (int) (seconds * sourceRate); };
    const auto edge = 0.01;

    if (c.soundingSeconds > 0.0)
    {
        EXPECT_GT(samples.getMagnitude(0, frameAt(clipStart + edge), frameAt(c.soundingSeconds - 2 * edge)), 0.4f);
    }

    // What lies beyond the file is silence: exactly so where the file is copied as it is.
    const auto silentFrom = frameAt(clipStart + c.soundingSeconds + edge);
    const auto residue = samples.getMagnitude(0, silentFrom, samples.getNumSamples() - silentFrom);
    EXPECT_LT(residue, GetParam().otherRate ? 1.0e-3f : std::numeric_limits<float>::min());
}

INSTANTIATE_TEST_SUITE_P(Offsets, FarOffsetTest, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<FarOffsetParam>& info) {
                             return std::string(info.param.offset.name) +
                                    (info.param.otherRate ? "AtAnotherRate" : "AtTheMixRate");
                         });

} // namespace halden::test
