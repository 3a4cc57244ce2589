#include "Support/LiveInputEdit.h"

#include "Support/MessageLoop.h"

namespace halden::test
{

LiveInputEdit::LiveInputEdit(std::vector<SimulatedDeviceSpec> cards, int numAudioTracks)
    : cardType(SimulatedAudioIODeviceType::install(testEngine.get().getDeviceManager().deviceManager, std::move(cards))),
      project(TestEngine::makeProjectTree(testEngine.get()))
{
    const auto projectFile = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                 .getChildFile("LiveInputEdit")
                                 .getChildFile("Episode.hproj");
    edit = testEngine.makeEdit(project.getChildWithName(engine::IDs::EDIT), projectFile);
    edit->ensureNumberOfAudioTracks(numAudioTracks);
}

LiveInputEdit::~LiveInputEdit()
{
    edit.reset();
}

SimulatedDeviceSpec LiveInputEdit::card(const juce::String& name, int numInputs)
{
    SimulatedDeviceSpec spec;
    spec.name = name;
    spec.inputChannelNames.clear();

    for (int i = 1; i <= numInputs; ++i)
        spec.inputChannelNames.add(name + " " + juce::String(i));

    return spec;
}

bool LiveInputEdit::open(const juce::String& cardName)
{
    auto& devices = getEngine().getDeviceManager();

    if (cardType.open(devices.deviceManager, cardName) == nullptr)
        return false;

    return runMessageLoopUntil([&devices] { return !devices.waveDeviceListNeedsRebuilding(); });
}

void LiveInputEdit::close()
{
    getEngine().getDeviceManager().deviceManager.closeAudioDevice();
    runMessageLoopUntil([this] { return inputs().isEmpty(); });
}

engine::AudioTrack& LiveInputEdit::track(int index) const
{
    return *engine::getAudioTracks(*edit)[index];
}

engine::EditPlaybackContext& LiveInputEdit::context() const
{
    edit->getTransport().ensureContextAllocated();
    return *edit->getTransport().getCurrentPlaybackContext();
}

} // namespace halden::test
