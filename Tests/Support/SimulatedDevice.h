#pragma once

#include "MIDI/DeviceTiming.h"
#include "Support/FakeVolumeSource.h"
#include "Support/LoopbackMidiPorts.h"
#include "Support/SimCard.h"
#include "Support/SimWire.h"

#include <deque>
#include <map>
#include <optional>

namespace halden::test
{

/** A mixer on the far side of the in-process MIDI port, for the device link's tests.

    It answers every request with exactly one frame, promptly and on its own thread (the MIDI
    thread's stand-in), runs the card's state machine, and hands its card folder to the computer
    as the volume "SIMCARD: ZARN USB MASS STORAGE" while the card is in App Read or App Write.
    Its delays are nominal milliseconds on the shared DeviceTiming; answer delays are real.
    Failure switches may be flipped at any time from any thread. It logs the requests it
    decoded, its events, and every protocol violation; a clean scenario has none.
*/
class SimulatedDevice : private juce::Thread
{
public:
    enum class Model { Marlune4, Marlune2 };
    enum class Kind { Any, Version, Clock, Transport, Figures, StateQuery, StateSet, ConfigSave, ConfigLoad, Unknown };
    enum class CardCondition { Ready, None, Empty, Busy };
    enum class Transport : uint8_t { Stop = 1, Record = 8, Pause = 9 };

    struct EjectOutcome
    {
        enum Type { Succeed, Refuse, NeverComplete, Delay } type = Succeed;
        juce::String text;
        int delayMs = 0;

        static EjectOutcome succeed() { return {}; }
        static EjectOutcome refuse(juce::String t) { return {Refuse, std::move(t), 0}; }
        static EjectOutcome neverComplete() { return {NeverComplete, {}, 0}; }
        static EjectOutcome delay(int ms) { return {Delay, {}, ms}; }
    };

    struct Request
    {
        Kind kind;
        std::vector<sim::Item> items;
        double nominalTime;
        uint8_t stateOnArrival;
    };

    static constexpr const char* CARD_DISK_ID = "simcard0";
    static constexpr const char* CARD_VOLUME_NAME = "SIMCARD: ZARN USB MASS STORAGE";

    SimulatedDevice(LoopbackMidiPorts&, FakeVolumeSource&, const DeviceTiming&, SimCard, Model = Model::Marlune4);
    ~SimulatedDevice() override;

    void plug();
    /** Drops the link at once: ports gone, and the card taken away as pullCard() takes it. */
    void unplug();
    /** Takes the card out at once: its volume gone without an ejection, the live folder renamed
        away, each of its files kept in the snapshot as far as it had been written and then cut to
        zero; the device reports no card. The link stays. */
    void pullCard();
    /** Restores the snapshot as the card, lists the ports again and returns to Idle. */
    void replug();

    // Failure switches
    void dropAnswers(Kind = Kind::Any, int count = -1);
    void answerLate(Kind, int realMs, int count = 1);
    void neverReach(uint8_t state);
    void stateDelay(int nominalMs);
    void mountDelay(int nominalMs);
    void noMount();
    void cardCondition(CardCondition);
    void writeProtect(bool);
    void transport(Transport);
    void clockOffset(int seconds);
    void stubbornClock(bool);
    void firmware(uint16_t);
    void capacity(uint64_t);
    void used(uint64_t);
    void usedFromFolder();
    void overrideAnswer(Kind, std::vector<sim::Item> items);
    void eject(EjectOutcome);
    /** Drops the link, or pulls the card, once the file holds at least this many bytes. */
    void dropLinkWhen(const juce::File&, juce::int64 minBytes);
    void pullCardWhen(const juce::File&, juce::int64 minBytes);
    void portName(const juce::String&);
    void extraPort(const juce::String&);

    // Observations
    std::vector<Request> getRequests() const;
    std::vector<Kind> getRequestKinds() const;
    int countRequests(Kind) const;
    void clearRequests();
    juce::StringArray getEvents() const;
    juce::StringArray getViolations() const;
    uint8_t getState() const;
    bool isMounted() const;
    juce::File getCardFolder() const { return card.folder; }
    juce::File getSnapshotFolder() const;
    juce::String getPortName() const;
    juce::Time getDeviceClock() const;
    int getLoadedSettingsGeneration() const;

    static Kind kindOf(const std::vector<sim::Item>&);

private:
    struct Inbox
    {
        juce::CriticalSection lock;
        std::deque<sim::Bytes> frames;
        juce::WaitableEvent arrived;
    };

    struct Switch
    {
        Kind kind = Kind::Any;
        int count = 0; // -1: every time
        int realMs = 0;
    };

    struct Outgoing
    {
        double dueRealMs;
        sim::Bytes frame;
    };

    using Fingerprint = std::map<juce::String, std::pair<juce::int64, juce::int64>>;

    struct PullTrigger
    {
        juce::File file;
        juce::int64 minBytes;
        bool cardOnly; // false: the whole link
    };

    void run() override;
    void handleFrame(const sim::Bytes&);
    std::vector<sim::Item> answerFor(Kind, const std::vector<sim::Item>& request);
    void processSet(uint8_t target);
    void advance();
    void mountLocked();
    void unmountLocked(const juce::String& why);
    void handleEject(FakeVolumeSource::Done);
    uint8_t reportedStateLocked() const;
    bool takeSwitch(std::vector<Switch>&, Kind, int* realMs = nullptr);
    void send(const sim::Bytes& frame, int lateRealMs);
    void violation(const juce::String&);
    void event(const juce::String&);
    Fingerprint fingerprint() const;
    void unplugLocked();
    void takeCardAwayLocked();
    static void keepAsWritten(const juce::File& file, const juce::File& kept);

    template <typename Field, typename Value>
    void setLocked(Field& field, Value&& value)
    {
        const juce::ScopedLock sl(lock);
        field = std::forward<Value>(value);
    }

    LoopbackMidiPorts& ports;
    FakeVolumeSource& volumes;
    const DeviceTiming& timing;
    SimCard card;
    const Model model;
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();

    mutable juce::CriticalSection lock;
    juce::String name;
    bool plugged = false;
    uint8_t state = 2;
    std::optional<std::pair<uint8_t, double>> pendingChange; // target, nominal time
    std::optional<double> mountAt;
    bool mounted = false;
    std::optional<Fingerprint> fingerprintWhenUnmounted;

    std::vector<Switch> drops, lates;
    std::vector<uint8_t> unreachable;
    int stateDelayMs = 0, mountDelayMs = 0;
    bool mountDisabled = false;
    CardCondition condition = CardCondition::Ready;
    bool writeProtected = false;
    Transport transportState = Transport::Stop;
    juce::int64 clockOffsetSeconds = 0;
    bool clockIsStubborn = false;
    uint16_t firmwareVersion = 0x0102;
    uint64_t capacityBytes = 32ull << 30, usedBytes = 1ull << 20;
    bool usedIsFromFolder = false;
    std::map<Kind, std::vector<sim::Item>> overrides;
    EjectOutcome ejectOutcome;
    std::optional<PullTrigger> pullTrigger;
    std::vector<Outgoing> outgoing;
    std::vector<std::pair<double, FakeVolumeSource::Done>> delayedEjects;
    int loadedGeneration = 0;

    std::vector<Request> requests;
    juce::StringArray events, violations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SimulatedDevice)
};

} // namespace halden::test
