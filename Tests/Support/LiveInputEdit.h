#pragma once

#include "Support/SimulatedAudioIODeviceType.h"
#include "Support/TestEngine.h"

namespace halden::test
{

/** An edit with audio tracks on an engine whose device manager knows simulated sound cards, for
    the tests of what the application does with the edit's live inputs. Nothing is played: the
    cards only give the playback context its input instances.
*/
class LiveInputEdit
{
public:
    LiveInputEdit(std::vector<SimulatedDeviceSpec> cards, int numAudioTracks);
    ~LiveInputEdit();

    /** A card with `numInputs` mono inputs named "<name> 1" to "<name> n". */
    static SimulatedDeviceSpec card(const juce::String& name, int numInputs);

    /** Makes the named card current and waits until the engine has rebuilt its input list. */
    bool open(const juce::String& cardName);

    /** Closes the current card and waits until the context has no inputs left. */
    void close();

    engine::Engine& getEngine() { return testEngine.get(); }
    engine::Edit& getEdit() const { return *edit; }
    engine::AudioTrack& track(int index) const;

    /** The edit's playback context, allocated on first use. */
    engine::EditPlaybackContext& context() const;
    juce::Array<engine::InputDeviceInstance*> inputs() const { return context().getAllInputs(); }

private:
    TestEngine testEngine;
    SimulatedAudioIODeviceType& cardType;
    juce::ValueTree project;
    std::shared_ptr<engine::Edit> edit;

    JUCE_DECLARE_NON_COPYABLE(LiveInputEdit)
};

} // namespace halden::test
