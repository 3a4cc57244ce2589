// Records in a project until the test that started it kills it; see Support/KilledRecording.h.
// Arguments: the project's document, the report file, the seconds to record.

#include "Support/KilledRecording.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SimulatedAudioIODeviceType.h"
#include "Support/UiHarness.h"

#include "Core/ApplicationCore.h"
#include "Core/AssetUtility.h"
#include "UI/Common/MainComponent.h"

#include <X11/Xlib.h>
#include <iostream>

namespace
{
using halden::test::KilledRecording;
using halden::test::UiHarness;

constexpr int WAIT_MS = 60000;
constexpr int BLOCKS_PER_STEP = 40; // about a fifth of a second: the take writers keep up
constexpr int LIFETIME_MS = 300000; // in case the test is gone without killing us

int fail(const juce::String& why)
{
    std::cerr << "killed recording: " << why << std::endl;
    return 2;
}

struct TakeInProgress
{
    KilledRecording::Take take;
    engine::RecordingThumbnailManager::Thumbnail::Ptr progress;
};

std::vector<TakeInProgress> findTakes(engine::Engine& engine, engine::EditPlaybackContext& context,
                                      juce::int64 firstInputSample)
{
    std::vector<TakeInProgress> takes;
    for (auto* input : context.getAllInputs())
        if (auto* wave = dynamic_cast<engine::WaveInputDevice*>(&input->owner); wave != nullptr && input->isRecording())
        {
            const auto file = input->getRecordingFile();
            takes.push_back({{file.getFileName(), wave->getFirstChannel(), firstInputSample, 0},
                             engine.getRecordingThumbnailManager().getThumbnailFor(file)});
        }
    return takes;
}

int record(const juce::File& document, const juce::File& report, double seconds)
{
    Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    Orvantis::ApplicationCore core{"en"};
    const auto card = KilledRecording::makeCard();
    auto& audio = core.getEngine().getDeviceManager().deviceManager;
    auto* soundCard = halden::test::SimulatedAudioIODeviceType::install(audio, {card}).open(audio, card.name);
    if (soundCard == nullptr)
        return fail("no sound card");

    halden::test::ScriptedDialogService dialogs;
    Orvantis::MainComponent main(core, dialogs);
    main.setSize(1280, 800);
    auto& editPanel = main.getMainPanel().getEditPanel();
    if (core.getProjectManager().openProject(document) == nullptr ||
        !UiHarness::waitUntil([&] { return editPanel.getEdit() != nullptr; }, WAIT_MS))
        return fail("the project did not open");

    // Takes begin with the first block after the press, and the card runs only when stepped.
    auto& transport = editPanel.getEdit()->getTransport();
    const auto firstInputSample = soundCard->getSamplesDelivered();
    editPanel.getRecordButton().triggerClick();
    if (!UiHarness::waitUntil([&] { return transport.isRecording(); }, WAIT_MS))
        return fail("recording did not start");

    auto takes = findTakes(core.getEngine(), *transport.getCurrentPlaybackContext(), firstInputSample);
    if (takes.empty())
        return fail("no input records");

    const auto target = (juce::int64)(seconds * card.sampleRate);
    while (soundCard->getSamplesDelivered() - firstInputSample < target)
    {
        soundCard->step(BLOCKS_PER_STEP);
        const auto given = soundCard->getSamplesDelivered() - firstInputSample;
        if (!UiHarness::waitUntil(
                [&]
                {
                    return std::all_of(takes.begin(), takes.end(),
                                       [&](const TakeInProgress& t) { return t.progress->nextSampleNum == given; });
                },
                WAIT_MS))
            return fail("the takes fell behind");
    }

    std::vector<KilledRecording::Take> written;
    for (auto& t : takes)
    {
        t.take.numSamples = t.progress->nextSampleNum;
        written.push_back(t.take);
    }

    // Whole or not at all, since the test reads it as soon as it is there.
    const auto partial = report.getSiblingFile(report.getFileName() + ".partial");
    if (!partial.replaceWithText(KilledRecording::writeReport(written)) || !partial.moveFileTo(report))
        return fail("no report");

    // Still recording, until the kill.
    UiHarness::waitUntil([] { return false; }, LIFETIME_MS);
    return fail("nobody killed the recording");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return fail("usage: halden_killed_recording <document> <report> <seconds>");

    // As in the test programs: without a window manager the framework sets properties on atoms
    // nobody made, and Xlib's default handler would end the recording before the kill does.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    juce::ScopedJuceInitialiser_GUI gui;
    return record(juce::File(juce::String::fromUTF8(argv[1])), juce::File(juce::String::fromUTF8(argv[2])),
                  juce::String(argv[3]).getDoubleValue());
}
