/*
 * Keeps the link to a Marlune device over MIDI and lends its SD card to the computer. A timer
 * finds the ports and sends requests; answers come in on the MIDI callback, which wakes the
 * waiting sender and stores the figures. A hand-over runs on a job thread: it pauses the poll,
 * asks for a card state, waits for the volume and closes the audio device, and the give-back
 * reverses this. The output lock admits one request at a time, while the input lock covers
 * decoding and the listeners. Audio device changes are posted to the message thread.
 */
#include "MIDI/MarluneManager.h"

#include "Device/VolumeSource.h"
#include "Engine/hub/Engine.h"
#include "MIDI/JuceMidiPortBackend.h"
#include "MIDI/usmsg/usmsg_ctl.h"
#include "MIDI/usmsg/usmsg_midi.h"

#include <cstdarg>
#include <cstdio>

namespace Orvantis
{

namespace
{
// These times are nominal and go through the timing object, except the clock step, which is
// compared with real milliseconds.
constexpr int SET_PAUSE_MS = 4000;
constexpr int IDLE_SET_PAUSE_MS = 1000;
constexpr int STATE_WAIT_MS = 5000;
constexpr int STATE_ROUND_MS = 500;
constexpr int VOLUME_WAIT_MS = 5000;
constexpr int VOLUME_STEP_MS = 300;
constexpr int GIVE_BACK_PAUSE_MS = 1000;
constexpr int EJECTION_POLL_MS = 100;
constexpr int CLOCK_IN_STEP_MS = 999;

/** One diagnostic line on the standard error stream, flushed at once. */
void logLine(const char* format, ...)
{
    // Longer lines are cut to 255 characters, as vsnprintf keeps within the buffer and ends the
    // text.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

// Relies on the integer type codes being consecutive from U8 to U64.
bool isNumericType(int type) { return type >= USMSG_TYPE_U8 && type <= USMSG_TYPE_U64; }

// Systems may put text before or after a port's name, so a match at either end is enough. "Marlune
// 4 CONTROL 1" matches the first product by its start. The comparison is case-sensitive.
bool nameMatches(const juce::String& name, const MarluneProductInfo& row)
{
    return name.startsWith(row.controlPortName) || name.startsWith(row.modelName) || name.endsWith(row.controlPortName)
           || name.endsWith(row.modelName);
}

// Second 60 is let through because a leap second may carry it.
bool isPlausibleClock(const usmsg_date_time_t& t)
{
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour < 24 && t.minute < 60 && t.second < 61;
}

std::shared_ptr<MidiPortBackend> portsOrSystem(std::shared_ptr<MidiPortBackend> ports)
{
    return ports != nullptr ? ports : std::make_shared<JuceMidiPortBackend>();
}

std::shared_ptr<VolumeSource> volumesOrSystem(std::shared_ptr<VolumeSource> volumes)
{
    return volumes != nullptr ? volumes : createPlatformVolumeSource();
}

/** A payload area as every sender uses it. */
struct Payload
{
    // The message points into bytes of the same object, so a Payload has to stay where it was
    // made: a copy's message would still write to the original.
    uint8_t bytes[USMSG_PAYLOAD_CAPACITY] = {};
    usmsg_t message{bytes, USMSG_PAYLOAD_CAPACITY, 0};
};
} // namespace

// The status value is the index: 3 gives "Busy" and 5 "App Read", while 6 and above give an empty
// string.
juce::String getSDStatusName(uint8_t status)
{
    static const char* const names[] = {"None", "Empty", "Idle", "Busy", "App Write", "App Read"};
    return status < std::size(names) ? juce::String(names[status]) : juce::String();
}

MarluneManager::MarluneManager(engine::Engine& engine)
    : MarluneManager(engine.getDeviceManager().deviceManager, engine.getApplicationSettings())
{
}

MarluneManager::MarluneManager(juce::AudioDeviceManager& manager, juce::PropertiesFile& settings)
    : MarluneManager(manager, settings, Seams{})
{
}

MarluneManager::MarluneManager(juce::AudioDeviceManager& manager, juce::PropertiesFile& settings, Seams seams)
    : audioDeviceManager(manager), timing(seams.timeScale), ports(portsOrSystem(std::move(seams.ports))),
      productInfos{{fourInputProduct, "Marlune 4", "Marlune 4 CONTROL", 8, 8},
                   {twoInputProduct, "Marlune 2", "Marlune 2 CONTROL", 4, 2}},
      automaticallySyncTime(settings.getBoolValue(AUTOMATICALLY_SYNC_TIME_KEY, false)),
      volumeList(volumesOrSystem(std::move(seams.volumes)))
{
    for (const auto& volume : volumeList.getVolumes())
        logLine("%s", volume.bsdName.toString().toRawUTF8());

    // Made here so that posts from the MIDI thread only copy the weak reference.
    juce::WeakReference<MarluneManager> makeMaster(this);
}

MarluneManager::~MarluneManager()
{
    // The timer goes first so that no poll can open the ports again. Clearing the reference then
    // turns work still queued for the message thread into a no-op, and the ports close while the
    // members their callback uses still exist.
    stopTimer();
    masterReference.clear();
    closePorts();
}

void MarluneManager::startPolling() { startTimer(timing.toRealMs(POLL_INTERVAL_MS)); }

void MarluneManager::addListener(Listener* listener)
{
    const juce::ScopedLock sl(inputLock);
    listeners.add(listener);
}

void MarluneManager::removeListener(Listener* listener)
{
    const juce::ScopedLock sl(inputLock);
    listeners.remove(listener);
}

// Runs the listeners under the input lock, on whichever thread calls. The lock is re-entrant, so a
// listener may remove itself during the call, but a slow one holds up incoming MIDI, and one that
// waits for another thread needing this lock would deadlock.
void MarluneManager::callListeners(const std::function<void(Listener&)>& call)
{
    const juce::ScopedLock sl(inputLock);
    // GCC 12 mistakes the list's registration of its own stack iterator for a dangling pointer.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    listeners.call(call);
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
}

// The work is queued even when the caller is already on the message thread, so it runs after the
// current callback. It is dropped if the manager is gone by then.
void MarluneManager::postToMessageThread(std::function<void(MarluneManager&)> work)
{
    juce::MessageManager::callAsync(
        [weak = juce::WeakReference<MarluneManager>(this), work = std::move(work)]
        {
            if (auto* self = weak.get())
                work(*self);
        });
}

void MarluneManager::postConnectionStatusChanged()
{
    postToMessageThread([](MarluneManager& m)
                        { m.callListeners([&m](Listener& l) { l.onConnectionStatusChanged(&m); }); });
}

void MarluneManager::setAutomaticallySyncTime(bool shouldSync)
{
    // Forgetting the sync makes the next poll send the clock again if syncing is on.
    automaticallySyncTime = shouldSync;
    clockInSync = false;
}

// Ports ---------------------------------------------------------------------------------------

bool MarluneManager::hasInput() const
{
    const juce::ScopedLock sl(inputLock);
    return midiInput != nullptr;
}

bool MarluneManager::hasOutput() const
{
    const juce::ScopedLock sl(outputLock);
    return midiOutput != nullptr;
}

void MarluneManager::findPorts()
{
    if (!hasInput())
        openMatchingInput();
    if (!hasOutput())
        openMatchingOutput();
}

void MarluneManager::openMatchingInput()
{
    for (const auto& port : ports->listInputs())
    {
        for (const auto& row : productInfos)
        {
            if (!nameMatches(port.name, row))
                continue;

            auto opened = ports->openInput(port.identifier, *this);
            if (opened != nullptr)
                opened->start();

            // The new port is swapped in under the lock, but the old one is stopped outside it: a
            // callback of the old port that is waiting for the input lock can then finish instead
            // of blocking the stop.
            std::unique_ptr<MidiInPort> previous;
            {
                const juce::ScopedLock sl(inputLock);
                previous = std::exchange(midiInput, std::move(opened));
            }
            if (previous != nullptr)
            {
                previous->stop();
                previous.reset();
            }

            if (hasInput())
                break;
        }
    }
}

void MarluneManager::openMatchingOutput()
{
    for (const auto& port : ports->listOutputs())
    {
        for (const auto& row : productInfos)
        {
            if (!nameMatches(port.name, row))
                continue;

            // The outcome is noted under the lock and acted on after it. The connected product
            // follows the output port, since that is the one requests go through.
            bool opened = false;
            {
                const juce::ScopedLock sl(outputLock);
                midiOutput = ports->openOutput(port.identifier);
                opened = midiOutput != nullptr;
            }
            if (opened)
            {
                connectedProductIndex = row.id;
                postConnectionStatusChanged();
                break;
            }
        }
    }
}

// The input is taken out under its lock and stopped outside it, as in openMatchingInput. Taking
// the output lock waits for a request in progress, because sendMessage holds it until the answer
// or the time-out.
void MarluneManager::closePorts()
{
    std::unique_ptr<MidiInPort> input;
    {
        const juce::ScopedLock sl(inputLock);
        input = std::move(midiInput);
    }
    if (input != nullptr)
    {
        input->stop();
        input.reset();
    }

    const juce::ScopedLock sl(outputLock);
    midiOutput.reset();
}

// With both ports gone, the next timer call searches for them again, so a device that returns is
// picked up without further action.
void MarluneManager::dropLink()
{
    closePorts();
    connectedProductIndex = noConnectedProduct;
    postConnectionStatusChanged();
}

// The poll ------------------------------------------------------------------------------------

void MarluneManager::timerCallback()
{
    findPorts();
    exchange();
}

// One round of the poll. The version request doubles as the test of the link: without an answer
// the ports are dropped. The later requests may go unanswered without that consequence.
void MarluneManager::exchange()
{
    if (!hasOutput() || pollingPaused)
        return;

    if (!sendRequest(USMSG_TAG_VERSION))
    {
        dropLink();
        return;
    }

    if (automaticallySyncTime && !clockInSync)
        sendClock();

    if (hasOutput())
        sendRequest(USMSG_TAG_TRANSPORT);

    // When the request is answered, the listeners get the card's figures from the receive path.
    // The zeros below are for a missing answer, so that no old figures stay on show.
    if (hasOutput() && sendRequest(USMSG_TAG_SD_CAPACITY))
        return;

    callListeners([this](Listener& l) { l.onGetSDInfo(this, 0, 0, false, 0); });
}

bool MarluneManager::sendRequest(uint8_t tag)
{
    Payload payload;
    usmsg_put_request(&payload.message, tag);
    return sendMessage(&payload.message);
}

void MarluneManager::sendClock()
{
    // JUCE counts months from 0 and the message from 1, so July goes out as 7; handleClock
    // subtracts the 1 again.
    const auto now = juce::Time::getCurrentTime();
    const usmsg_date_time_t clock{(unsigned) now.getYear(),  (unsigned) now.getMonth() + 1,
                                  (unsigned) now.getDayOfMonth(), (unsigned) now.getHours(),
                                  (unsigned) now.getMinutes(),    (unsigned) now.getSeconds()};
    Payload payload;
    usmsg_ctl_put_date_time(&payload.message, &clock);
    sendMessage(&payload.message);
}

// Sends one frame and blocks until a SysEx message arrives or the time-out ends. The lock is held
// throughout, so requests from the timer and from a job thread cannot overlap. False means no port
// or no answer.
bool MarluneManager::sendMessage(usmsg_t* message)
{
    const juce::ScopedLock sl(outputLock);
    if (midiOutput == nullptr)
        return false;

    uint8_t frame[USMSG_MIDI_MAX_FRAME_SIZE];
    const auto length = usmsg_midi_pack(message, frame);
    midiOutput->sendMessageNow(juce::MidiMessage(frame, length));
    return answerEvent.wait(timing.answerTimeoutMs);
}

// The receive path ----------------------------------------------------------------------------

void MarluneManager::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    const juce::ScopedLock sl(inputLock);

    const auto* raw = message.getRawData();
    const auto size = message.getRawDataSize();
    // 0xf0 is the first byte of a SysEx message; other MIDI traffic neither wakes a sender nor
    // gets decoded.
    if (size < 1 || raw[0] != 0xf0)
        return;

    // Signalled before decoding, so a sender that wakes up knows that an answer came, not that its
    // values are stored yet.
    answerEvent.signal();

    uint8_t buffer[USMSG_PAYLOAD_CAPACITY];
    usmsg_t reader;
    if (usmsg_midi_unpack(raw, size, buffer, &reader) == 0)
        decodeItems(reader);
}

void MarluneManager::decodeItems(usmsg_t& reader)
{
    unsigned int tag = 0;
    int type = 0;
    uint64_t value = 0;
    uint8_t size = 0;

    // Items are taken in order until the reader has no more. handleCardFigures reads on from the
    // same reader, so the items it takes do not come back to this loop.
    while (usmsg_get(&reader, &tag, &type, &value, &size) == 0)
    {
        // Handled ahead of the number check, with the type passed on for the clock's own decoder
        // to judge.
        if (tag == USMSG_TAG_DATE_TIME)
        {
            handleClock(tag, type, value, size);
            continue;
        }

        // A number tag with a byte string or no value says nothing we could use.
        if (!isNumericType(type))
            continue;

        switch (tag)
        {
            case USMSG_TAG_VERSION:
                logLine("version = %u\n", (unsigned) (value & 0xffff));
                break;
            case USMSG_TAG_TRANSPORT: handleTransport(value); break;
            case USMSG_TAG_SD_CAPACITY: handleCardFigures(reader, value); break;
            case USMSG_TAG_SD_USED: logLine("sd used = %#llx\n", (unsigned long long) value); break;
            case USMSG_TAG_SD_WRITE_PROTECT: logLine("d write protect = %d\n", (int) value); break;
            case USMSG_TAG_SD_STATE:
                sdStatus = (uint8_t) (value & 0xff);
                logLine("SD State: %s", getSDStatusName(sdStatus).toRawUTF8());
                break;
            default: break;
        }
    }
}

void MarluneManager::handleTransport(uint64_t value)
{
    auto postRecording = [this](bool recording)
    {
        // This runs in the MIDI callback, so the listeners are told later, on the message thread.
        postToMessageThread(
            [recording](MarluneManager& m)
            { m.callListeners([&m, recording](Listener& l) { l.onRecordtStatusChanged(&m, recording); }); });
    };

    if (value == TRANSPORT_RECORD_PAUSE)
    {
        logLine("rec pause");
        postRecording(false);
        transportStatus = TRANSPORT_RECORD_PAUSE;
    }
    else if (value == TRANSPORT_RECORDING)
    {
        logLine("record");
        // The exchange returns the previous state, so polls that keep answering "recording" post
        // the start just once.
        if (transportStatus.exchange(TRANSPORT_RECORDING) != TRANSPORT_RECORDING)
            postRecording(true);
    }
    else if (value == TRANSPORT_STOP)
    {
        logLine("Transport: Stop");
        if (transportStatus.exchange(TRANSPORT_STOP) != TRANSPORT_STOP)
            postRecording(false);
    }
}

void MarluneManager::handleClock(unsigned int tag, int type, uint64_t value, uint8_t size)
{
    usmsg_date_time_t clock;
    if (usmsg_ctl_get_date_time(tag, type, value, size, &clock) != 0 || !isPlausibleClock(clock))
        return;

    const juce::Time deviceTime((int) clock.year, (int) clock.month - 1, (int) clock.day, (int) clock.hour,
                                (int) clock.minute, (int) clock.second, 0, true);
    // The device reports whole seconds, so a correct clock can seem up to 999 ms late: 12:00:05
    // read at 12:00:05.700 is 700 ms behind and counts as in sync.
    const auto behindBy = juce::Time::getCurrentTime().toMilliseconds() - deviceTime.toMilliseconds();
    if (behindBy <= CLOCK_IN_STEP_MS)
        clockInSync = true;

    if (clock.year != 0)
        logLine("%s", deviceTime.formatted("%Y/%m/%d %H:%M:%S").toRawUTF8());
}

void MarluneManager::handleCardFigures(usmsg_t& reader, uint64_t capacity)
{
    logLine("sd capacity = %#llx\n", (unsigned long long) capacity);

    // The three items after the capacity are taken by position; a report cut short keeps the
    // figures the last full one gave.
    uint64_t figures[3] = {sdUsed, sdWriteProtected ? 1u : 0u, sdStatus};
    for (auto& figure : figures)
    {
        int type = 0;
        uint64_t value = 0;
        if (usmsg_get(&reader, nullptr, &type, &value, nullptr) != 0)
            break;
        // An item that is not a number still uses up its position: if the second one is a byte
        // string, the write protection keeps its old value and the third item is still read as the
        // status.
        if (isNumericType(type))
            figure = value;
    }

    sdCapacity = capacity;
    sdUsed = figures[0];
    sdWriteProtected = figures[1] != 0;
    sdStatus = (uint8_t) (figures[2] & 0xff);

    const uint64_t used = sdUsed;
    const bool writeProtected = sdWriteProtected;
    const uint8_t status = sdStatus;
    // Called directly on the thread that delivered the message and not posted, so a listener that
    // touches the interface has to switch threads itself.
    callListeners([&](Listener& l) { l.onGetSDInfo(this, capacity, used, writeProtected, status); });
}

// SD card hand-over ---------------------------------------------------------------------------

void MarluneManager::getSDStatusAsync()
{
    const juce::ScopedLock sl(sdLock);
    if (hasOutput())
        sendRequest(USMSG_TAG_SD_STATE);
}

// True means that the device answered, not that it has reached the state; waitForSDStatus checks
// that. The card lock is kept through the pause, so no state request goes out while the device is
// switching.
bool MarluneManager::setSDStatus(uint8_t status)
{
    const juce::ScopedLock sl(sdLock);
    Payload payload;
    usmsg_put_u8(&payload.message, USMSG_TAG_SD_STATE, status);
    if (!sendMessage(&payload.message))
        return false;

    timing.sleep(status == SD_STATUS_IDLE ? IDLE_SET_PAUSE_MS : SET_PAUSE_MS);
    return true;
}

// The result points into the array passed in, so a caller that uses the volume must keep that
// array alive, as getRootDirectory does with its local copy.
const UsbVolumeList::Volume* MarluneManager::findCardVolume(const juce::Array<UsbVolumeList::Volume>& volumes)
{
    for (const auto& volume : volumes)
        if (volume.name.contains(CARD_VOLUME_MARK))
            return &volume;
    return nullptr;
}

juce::String MarluneManager::getRootDirectory()
{
    volumeList.refresh();
    const auto volumes = volumeList.getVolumes();
    if (const auto* card = findCardVolume(volumes))
        return card->path;
    return {};
}

// Looks about every 300 ms for up to 5 s, at least once. The root is stored only when the path
// exists, since a volume can be listed before it is usable.
bool MarluneManager::waitForStorageAccess(int)
{
    const auto deadline = timing.now() + VOLUME_WAIT_MS;
    do
    {
        timing.sleep(VOLUME_STEP_MS);
        const auto path = getRootDirectory();
        if (juce::File::isAbsolutePath(path) && juce::File(path).exists())
        {
            setStorageRootUrl(juce::URL(juce::File(path)));
            return true;
        }
    } while (timing.now() < deadline);
    return false;
}

void MarluneManager::setStorageRootUrl(const juce::URL& url)
{
    const juce::ScopedLock sl(rootUrlLock);
    storageRootUrl = url;
}

juce::URL MarluneManager::getStorageRootUrl() const
{
    const juce::ScopedLock sl(rootUrlLock);
    return storageRootUrl;
}

juce::URL MarluneManager::getPplFileUrl() const
{
    return getStorageRootUrl().getChildURL("SOUNDPAD").getChildURL("marlune.ppl");
}

// Asks about every 500 ms, so some ten times within the 5 s. A value decoded just after one check
// is seen in the next round.
bool MarluneManager::waitForSDStatus(uint8_t target)
{
    const auto start = timing.now();
    do
    {
        timing.sleep(STATE_ROUND_MS);
        getSDStatusAsync();
        if (sdStatus == target)
            return true;
    } while (timing.now() < start + STATE_WAIT_MS);
    return false;
}

// Asks for the state, waits for it, then waits for the volume. The audio device is closed only
// after all three succeed, so a failed hand-over leaves it running.
bool MarluneManager::handOver(uint8_t target)
{
    pollingPaused = true;
    // Set before the request and kept on failure, because the device may have let go of the card
    // even if its answer was lost. mayCardBeOut relies on this.
    handOverRequested = true;

    if (!setSDStatus(target) || !waitForSDStatus(target))
    {
        pollingPaused = false;
        return false;
    }

    // The volume wait does not use the MIDI link, so the poll may go on meanwhile.
    pollingPaused = false;
    if (!waitForStorageAccess(0))
        return false;

    closeCurrentAudioDevice();
    return true;
}

bool MarluneManager::setAndWaitForSDStatusToRead(int) { return handOver(SD_STATUS_APP_READ); }

bool MarluneManager::setAndWaitForSDStatusToWrite(int) { return handOver(SD_STATUS_APP_WRITE); }

// Decides whether a give-back has work to do. A visible card volume settles it. Otherwise Busy
// means no, and Idle counts only if no hand-over was requested, since it may be a state from
// before the switch. Other states count as out.
bool MarluneManager::mayCardBeOut()
{
    volumeList.refresh();
    if (findCardVolume(volumeList.getVolumes()) != nullptr)
        return true;

    const uint8_t status = sdStatus;
    if (status == SD_STATUS_BUSY)
        return false;
    if (status == SD_STATUS_IDLE)
        return handOverRequested;
    return true;
}

void MarluneManager::waitForEjection()
{
    const auto deadline = timing.now() + EJECTION_WAIT_LIMIT_MS;
    while (volumeList.isEjectionInProgress() && timing.now() < deadline)
        timing.sleep(EJECTION_POLL_MS);
}

void MarluneManager::setAndWaitForSDStatusToIdle(int)
{
    // The steps below sleep for seconds, which would freeze the interface and hold up posted work.
    jassert(!juce::MessageManager::getInstance()->isThisTheMessageThread());

    if (mayCardBeOut())
    {
        pollingPaused = true;

        volumeList.refresh();
        timing.sleep(GIVE_BACK_PAUSE_MS);
        const auto volumes = volumeList.getVolumes();
        // The computer lets go of the volume before the device is told to take the card back, so
        // both do not use its file system at once. The callback is empty because waitForEjection
        // watches the progress.
        if (const auto* card = findCardVolume(volumes))
            volumeList.ejectWholeDevice(*card, [](bool, juce::String) {});
        waitForEjection();

        setStorageRootUrl({});

        if (setSDStatus(SD_STATUS_IDLE))
        {
            const auto start = timing.now();
            do
            {
                timing.sleep(STATE_ROUND_MS);
                getSDStatusAsync();
            } while (sdStatus != SD_STATUS_IDLE && timing.now() < start + STATE_WAIT_MS);
        }
    }

    // Cleared only when the device reports having the card. After a failed give-back the flag
    // stays set, so a later call tries again.
    if (sdStatus == SD_STATUS_IDLE || sdStatus == SD_STATUS_BUSY)
        handOverRequested = false;

    // Repeated for the path that skipped the block above, so no caller keeps getting a root on a
    // card that has gone back.
    setStorageRootUrl({});
    pollingPaused = false;

    // Decided on the message thread, behind a close that a hand-over may still have queued there.
    postToMessageThread(
        [](MarluneManager& m)
        {
            if (m.audioDeviceClosed)
                m.restartCurrentAudioDevice();
        });
}

void MarluneManager::closeCurrentAudioDevice()
{
    postToMessageThread(
        [](MarluneManager& m)
        {
            // Without an open device the closed flag stays as it was, so a give-back does not
            // start a device that this hand-over did not close.
            if (m.audioDeviceManager.getCurrentAudioDevice() == nullptr)
                return;
            m.callListeners([&m](Listener& l) { l.onPreAudioStop(&m); });
            m.audioDeviceManager.closeAudioDevice();
            m.audioDeviceClosed = true;
        });
}

void MarluneManager::restartCurrentAudioDevice()
{
    postToMessageThread(
        [](MarluneManager& m)
        {
            m.audioDeviceManager.restartLastAudioDevice();
            m.audioDeviceClosed = false;
            // Posted once more, so that messages already queued by the restart are handled before
            // the listeners hear of it.
            m.postToMessageThread([](MarluneManager& self)
                                  { self.callListeners([&self](Listener& l) { l.onPostAudioRestart(&self); }); });
        });
}

} // namespace Orvantis
