#pragma once

#include "Device/UsbVolumeList.h"
#include <juce_data_structures/juce_data_structures.h>
#include "MIDI/DeviceLayout.h"
#include "MIDI/DeviceTiming.h"
#include "MIDI/MidiPorts.h"
#include "MIDI/usmsg/usmsg.h"

#include <atomic>

namespace engine
{
class Engine;
}

struct VolumeSource;

namespace Orvantis
{

/** The card states the device reports, with the names the diagnostics print. */
enum SDStatus : uint8_t
{
    SD_STATUS_NONE = 0,
    SD_STATUS_EMPTY = 1,
    SD_STATUS_IDLE = 2,
    SD_STATUS_BUSY = 3,
    SD_STATUS_APP_WRITE = 4,
    SD_STATUS_APP_READ = 5
};

/** The recorder's transport states the device reports. */
enum TransportStatus : uint64_t
{
    TRANSPORT_STOP = 1,
    TRANSPORT_RECORDING = 8,
    TRANSPORT_RECORD_PAUSE = 9
};

/** "None", "Empty", "Idle", "Busy", "App Write", "App Read"; empty for another value. */
juce::String getSDStatusName(uint8_t status);

/** One row of the model table. */
struct MarluneProductInfo
{
    int id;
    juce::String modelName;
    juce::String controlPortName;
    int reservedA, reservedB; // carried with the model, read by nothing
};

/** The application's one link to the connected mixer.

    Every 500 ms, on the message thread, the poll looks for the device's MIDI control ports by
    name, opens them, asks for the firmware version (the keep-alive; no answer drops the link),
    sets the device clock while automatic clock sync is on and the clock is out of step, and
    asks for the transport state and the card figures. Answers arrive on the MIDI input thread
    and reach the listeners.

    It also hands the device's SD card over to the computer and back: a job thread asks for
    "App Read" or "App Write", waits for the state and for the card's volume, and the message
    thread closes the audio device; giving it back ejects the volume, asks for "Idle" and reopens
    the audio device. These calls block for seconds and belong on job threads only.

    Locks: the output lock guards the output port and every send; the input lock guards the
    input port, all decoding and the listener list; the SD lock serialises state requests and is
    taken before the output lock. Ports are stopped and deleted outside the input lock, since a
    port's own thread holds the port's lock while it calls us.
*/
class MarluneManager : public juce::Timer, public juce::MidiInputCallback
{
public:
    struct Listener
    {
        virtual ~Listener() = default;
        /** Posted when the output port opens and when the link is dropped. */
        virtual void onConnectionStatusChanged(MarluneManager*) {}
        /** Never sent. */
        virtual void onTransportStatusChanged(MarluneManager*) {}
        /** Message thread, before the audio device is closed for a card hand-over. */
        virtual void onPreAudioStop(MarluneManager*) {}
        /** Message thread, after the audio device has been reopened. */
        virtual void onPostAudioRestart(MarluneManager*) {}
        /** Posted on transport reports. */
        virtual void onRecordtStatusChanged(MarluneManager*, bool /*recording*/) {}
        /** MIDI input thread with the input lock held when the device reports its card; message
            thread with every figure zero when a poll's card request goes unanswered. */
        virtual void onGetSDInfo(MarluneManager*, uint64_t /*capacity*/, uint64_t /*used*/, bool /*writeProtected*/,
                                 uint8_t /*sdStatus*/)
        {
        }
    };

    /** Stand-ins for the system's ports and volumes and a time scale, for tests. */
    struct Seams
    {
        std::shared_ptr<MidiPortBackend> ports;   // null: the system's MIDI ports
        std::shared_ptr<VolumeSource> volumes;    // null: the system's removable volumes
        double timeScale = 1.0;
    };

    /** Uses the engine's audio device manager and its application settings. */
    explicit MarluneManager(engine::Engine&);
    MarluneManager(juce::AudioDeviceManager&, juce::PropertiesFile& settings);
    MarluneManager(juce::AudioDeviceManager&, juce::PropertiesFile& settings, Seams);
    ~MarluneManager() override;

    static constexpr int POLL_INTERVAL_MS = 500;
    static constexpr const char* AUTOMATICALLY_SYNC_TIME_KEY = "automatically_sync_time";
    static constexpr const char* CARD_VOLUME_MARK = "ZARN USB MASS STORAGE";

    /** Starts the poll at its nominal period. */
    void startPolling();

    void addListener(Listener*);
    void removeListener(Listener*);

    /** The model table's row of the connected device (see DeviceLayout.h); noConnectedProduct for none. */
    int getConnectedProductIndex() const { return connectedProductIndex; }
    uint8_t getLastSDStatus() const { return sdStatus; }
    bool isSDWriteProtected() const { return sdWriteProtected; }
    uint64_t getSDCapacity() const { return sdCapacity; }
    uint64_t getSDUsedSize() const { return sdUsed; }
    const std::vector<MarluneProductInfo>& getProductInfos() const { return productInfos; }

    /** Called after the setting has been stored; the next poll sets the clock. */
    void setAutomaticallySyncTime(bool);

    /** Frames and sends one message, then waits for any answer; false with no output or no answer. */
    bool sendMessage(usmsg_t*);

    /** The poll. */
    void timerCallback() override;

    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage&) override;
    void handlePartialSysexMessage(juce::MidiInput*, const juce::uint8*, int, double) override {}

    // SD card hand-over ------------------------------------------------------------------------

    /** Asks for the card state; the answer updates the last SD status. */
    void getSDStatusAsync();
    /** Asks for a card state; false when unanswered, else true after a pause (1 s for Idle, else 4 s). */
    bool setSDStatus(uint8_t status);
    /** Refreshes the volume list; the card volume's path, or empty. */
    juce::String getRootDirectory();
    /** Waits up to 5 s for the card volume and stores its root address. */
    bool waitForStorageAccess(int);
    /** The card's root while it is handed over; empty otherwise. */
    juce::URL getStorageRootUrl() const;
    /** The pad list on the card. */
    juce::URL getPplFileUrl() const;

    /** True when the card's volume is mounted, its root stored and the audio device is being closed. */
    bool setAndWaitForSDStatusToRead(int);
    bool setAndWaitForSDStatusToWrite(int);
    /** Ejects the card's volume, gives the card back and reopens the audio device; never on the
        message thread. */
    void setAndWaitForSDStatusToIdle(int);

    void closeCurrentAudioDevice();
    void restartCurrentAudioDevice();

    const DeviceTiming& getTiming() const { return timing; }

    /** How long giving the card back waits for an ejection that does not finish, nominal ms. */
    static constexpr int EJECTION_WAIT_LIMIT_MS = 10000;

private:
    void findPorts();
    void openMatchingInput();
    void openMatchingOutput();
    void exchange();
    void dropLink();
    void closePorts();
    bool hasInput() const;
    bool hasOutput() const;
    bool sendRequest(uint8_t tag);
    void sendClock();

    void decodeItems(usmsg_t& reader);
    void handleTransport(uint64_t value);
    void handleClock(unsigned int tag, int type, uint64_t value, uint8_t size);
    void handleCardFigures(usmsg_t& reader, uint64_t capacity);

    bool handOver(uint8_t target);
    bool waitForSDStatus(uint8_t target);
    bool mayCardBeOut();
    void waitForEjection();
    void setStorageRootUrl(const juce::URL&);
    static const UsbVolumeList::Volume* findCardVolume(const juce::Array<UsbVolumeList::Volume>&);

    void callListeners(const std::function<void(Listener&)>&);
    void postToMessageThread(std::function<void(MarluneManager&)>);
    void postConnectionStatusChanged();


    juce::AudioDeviceManager& audioDeviceManager;
    const DeviceTiming timing;
    std::shared_ptr<MidiPortBackend> ports;

    std::atomic<bool> audioDeviceClosed{false};
    juce::ListenerList<Listener> listeners;
    std::atomic<int> connectedProductIndex{noConnectedProduct};
    std::unique_ptr<MidiInPort> midiInput;
    std::unique_ptr<MidiOutPort> midiOutput;
    juce::WaitableEvent answerEvent;
    std::vector<MarluneProductInfo> productInfos;
    std::atomic<bool> sdWriteProtected{false};
    std::atomic<uint64_t> sdCapacity{0};
    std::atomic<uint64_t> sdUsed{0};
    std::atomic<bool> pollingPaused{false};
    juce::CriticalSection outputLock, inputLock, sdLock;
    std::atomic<bool> automaticallySyncTime{false};
    std::atomic<bool> clockInSync{false};
    std::atomic<uint64_t> transportStatus{0};
    std::atomic<uint8_t> sdStatus{SD_STATUS_NONE};
    // Set when a hand-over was asked for and cleared once the device is seen back in Idle, so a
    // device that took its time cannot keep the card after the give-back.
    std::atomic<bool> handOverRequested{false};
    juce::CriticalSection rootUrlLock;
    juce::URL storageRootUrl;
    UsbVolumeList volumeList;

    JUCE_DECLARE_WEAK_REFERENCEABLE(MarluneManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MarluneManager)
};

} // namespace Orvantis
