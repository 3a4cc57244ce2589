#pragma once

#include "Core/Pad.h"
#include "Core/ProgressableJob.h"
#include "Pads/DeviceJobContext.h"
#include "Support/DeviceLinkFixture.h"
#include "Support/TestEngine.h"

namespace halden::test
{

/** A device and pad job against the simulated Marlune 4: the card given to useCard(), a project
    folder with "Sound Pad" and "Marlune", a pad model, and the job context pointing at all of them. */
class PadJobTest : public DeviceLinkTest
{
public:
    struct Outcome
    {
        juce::Result result = juce::Result::ok();
        std::vector<float> progress;
        int completions = 0;
    };

    PadJobTest();
    ~PadJobTest() override;

    /** Plugs in a device whose card is the one given and connects. */
    void useCard(const SimCard&);

    /** Replaces the job context that useCard() set up. */
    void resetContext(const Orvantis::DeviceJobContext&);

    /** Runs the job on the engine's pool while the message loop runs; answers once it completed. */
    Outcome run(const std::shared_ptr<Orvantis::ProgressableJob>&, int timeoutMs = 30000);

    /** The card is back with the device, unmounted, and the link saw no protocol violation. */
    void expectCardGivenBack() const;

    /** Writes a short stereo WAV into the project's "Sound Pad" folder. */
    juce::File addProjectSound(const juce::String& name) const;

    std::shared_ptr<Orvantis::Pad> pad(int bank, int index) const { return padAssign->banks[(size_t) bank]->pads[(size_t) index]; }

    juce::File cardFile(const juce::String& relativePath) const { return device->getCardFolder().getChildFile(relativePath); }

    /** Called on the job's thread after each progress report, while the job waits for it. */
    std::function<void(float)> onJobProgress;

    TestEngine engine;
    juce::File projectFolder, soundFolder, marluneFolder;
    juce::ValueTree projectTree;
    std::unique_ptr<Orvantis::PadAssign> padAssign;

private:
    std::unique_ptr<Orvantis::DeviceJobContext::Scoped> context;
};

} // namespace halden::test
