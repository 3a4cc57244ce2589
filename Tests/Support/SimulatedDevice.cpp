/*
 * Acts as a device on a MIDI port whose card is a real folder, shown to the host as a volume while
 * it is handed over. Incoming frames land in an inbox; the device's thread unpacks, records,
 * applies and answers them, then lets advance() carry out whatever has fallen due. Tests steer it
 * through switches and read back requests, events and violations, all under one lock shared with
 * that thread. The expected order is a set to 4 or 5, the mount, an eject, then a set to 2;
 * breaking it is noted as a violation and the run goes on.
 */
#include "Support/SimulatedDevice.h"

namespace halden::test
{

using sim::Item;

namespace
{
constexpr uint8_t TAG_VERSION = 0x01, TAG_TRANSPORT = 0x11, TAG_CLOCK = 0x12, TAG_CAPACITY = 0x20, TAG_USED = 0x21,
                  TAG_PROTECT = 0x22, TAG_STATE = 0x23, TAG_CONFIG_SAVE = 0x32, TAG_CONFIG_LOAD = 0x33;
// State numbers as they travel on the wire. In 4 and 5 the card belongs to the host. processSet()
// moves only between 2, 4 and 5; 0, 1 and 3 are reported because of the card's condition.
constexpr uint8_t NONE = 0, EMPTY = 1, IDLE = 2, BUSY = 3, APP_WRITE = 4, APP_READ = 5;

double realNow() { return juce::Time::getMillisecondCounterHiRes(); }

bool isHandedOver(uint8_t s) { return s == APP_WRITE || s == APP_READ; }

juce::int64 folderSize(const juce::File& folder)
{
    juce::int64 total = 0;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFiles))
        total += entry.getFileSize();
    return total;
}
} // namespace

SimulatedDevice::SimulatedDevice(LoopbackMidiPorts& p, FakeVolumeSource& v, const DeviceTiming& t, SimCard c, Model m)
    : juce::Thread("simulated device"), ports(p), volumes(v), timing(t), card(std::move(c)), model(m),
      name(m == Model::Marlune4 ? "Marlune 4 CONTROL" : "Marlune 2 CONTROL")
{
    // Registered before the thread starts. The handler captures this, so the destructor has to
    // clear it. The port does not exist until plug() is called.
    volumes.setEjectHandler(CARD_DISK_ID, [this](FakeVolumeSource::Done done) { handleEject(std::move(done)); });
    startThread();
}

SimulatedDevice::~SimulatedDevice()
{
    // The thread goes first, so that neither handleFrame() nor advance() is running while the
    // handlers, port and volume are taken away.
    stopThread(2000);
    volumes.setEjectHandler(CARD_DISK_ID, {});
    ports.setReceiver(getPortName(), {});
    ports.setListed(getPortName(), false);
    volumes.removeDisk(CARD_DISK_ID);
}

// Plugging ------------------------------------------------------------------------------------

void SimulatedDevice::plug()
{
    const juce::ScopedLock sl(lock);
    plugged = true;
    // The receiver holds its own pointer to the inbox and does not touch the device or its lock,
    // so a sender does not wait for the device's work. The inbox lock is released before the
    // signal, leaving it free for the thread that wakes.
    ports.addPort(name,
                  [box = inbox](const juce::MidiMessage& m)
                  {
                      const auto* raw = m.getRawData();
                      {
                          const juce::ScopedLock boxLock(box->lock);
                          box->frames.emplace_back(raw, raw + m.getRawDataSize());
                      }
                      box->arrived.signal();
                  });
    event("plugged as " + name);
}

// Lies beside the card folder: "card" has its snapshot in "card-snapshot".
juce::File SimulatedDevice::getSnapshotFolder() const { return card.folder.getSiblingFile(card.folder.getFileName() + "-snapshot"); }

void SimulatedDevice::unplug()
{
    const juce::ScopedLock sl(lock);
    unplugLocked();
}

// Expects the lock to be held. A second call does nothing, which matters because taking the card
// away again would replace the good snapshot with an empty one.
void SimulatedDevice::unplugLocked()
{
    if (!plugged)
        return;
    plugged = false;
    ports.setListed(name, false);
    takeCardAwayLocked();
    // Late answers still waiting are lost with the cable.
    outgoing.clear();
    event("unplugged");
}

// The port stays listed and goes on answering, but with state 0 and with zero for capacity and
// used space.
void SimulatedDevice::pullCard()
{
    const juce::ScopedLock sl(lock);
    takeCardAwayLocked();
    condition = CardCondition::None;
    event("card pulled");
}

void SimulatedDevice::takeCardAwayLocked()
{
    if (mounted)
    {
        mounted = false;
        volumes.removeDisk(CARD_DISK_ID);
    }
    // Without this, advance() could later hand over or mount a card that has gone.
    pendingChange.reset();
    mountAt.reset();

    // The live folder goes away first, so that nothing opened from now on reaches the card. Each
    // file is kept as far as it had been written when the card went (one still being written
    // goes on growing where it is), then cut to zero, so that reads in flight come up short.
    const auto away = card.folder.getSiblingFile(card.folder.getFileName() + "-unplugged");
    // Clears what an earlier removal left, so that the card folder can be moved to this name.
    away.deleteRecursively();
    card.folder.moveFileTo(away);

    const auto snapshot = getSnapshotFolder();
    snapshot.deleteRecursively();
    snapshot.createDirectory();
    for (const auto& entry : juce::RangedDirectoryIterator(away, true, "*", juce::File::findFilesAndDirectories))
    {
        // Keeps the layout: "SOUNDPAD/marlune.ppl" in the moved folder gets the same relative path
        // in the snapshot.
        const auto kept = snapshot.getChildFile(entry.getFile().getRelativePathFrom(away));
        if (entry.isDirectory())
        {
            kept.createDirectory();
            continue;
        }
        keepAsWritten(entry.getFile(), kept);
        juce::FileOutputStream(entry.getFile()).truncate();
    }
}

// The length is read once before copying and limits the copy, so a file that is still growing is
// kept as it stood at that moment. If either stream does not open, nothing is copied.
void SimulatedDevice::keepAsWritten(const juce::File& file, const juce::File& kept)
{
    juce::FileInputStream in(file);
    const auto length = in.getTotalLength();
    kept.getParentDirectory().createDirectory();
    juce::FileOutputStream out(kept);
    if (in.openedOk() && out.openedOk())
        out.writeFromInputStream(in, length);
}

// Call after unplug() or pullCard(), which make the snapshot that becomes the card again here. The
// card's condition is left alone, so after pullCard() the device goes on reporting state 0 until
// cardCondition() sets Ready.
void SimulatedDevice::replug()
{
    const juce::ScopedLock sl(lock);
    card.folder.deleteRecursively();
    getSnapshotFolder().moveFileTo(card.folder);
    card.folder.getSiblingFile(card.folder.getFileName() + "-unplugged").deleteRecursively();
    state = IDLE;
    // Taken from the restored folder, so that the next mount does not count the removal itself as
    // a change.
    fingerprintWhenUnmounted = fingerprint();
    plugged = true;
    ports.setListed(name, true);
    event("replugged");
}

// Switches ------------------------------------------------------------------------------------

void SimulatedDevice::dropAnswers(Kind kind, int count)
{
    const juce::ScopedLock sl(lock);
    drops.push_back({kind, count, 0});
}

void SimulatedDevice::answerLate(Kind kind, int realMs, int count)
{
    const juce::ScopedLock sl(lock);
    lates.push_back({kind, count, realMs});
}

// From now on processSet() ignores a set to this state, and the answer shows the state unchanged.
void SimulatedDevice::neverReach(uint8_t s)
{
    const juce::ScopedLock sl(lock);
    unreachable.push_back(s);
}

void SimulatedDevice::stateDelay(int ms) { setLocked(stateDelayMs, ms); }

void SimulatedDevice::mountDelay(int ms) { setLocked(mountDelayMs, ms); }

void SimulatedDevice::noMount() { setLocked(mountDisabled, true); }

void SimulatedDevice::cardCondition(CardCondition c)
{
    const juce::ScopedLock sl(lock);
    // Conditions other than Ready hide the state without altering it. Returning to Ready starts
    // again from idle, whatever the state was before.
    condition = c;
    if (c == CardCondition::Ready)
        state = IDLE;
}

void SimulatedDevice::writeProtect(bool on) { setLocked(writeProtected, on); }

void SimulatedDevice::transport(Transport t) { setLocked(transportState, t); }

void SimulatedDevice::clockOffset(int seconds) { setLocked(clockOffsetSeconds, seconds); }

void SimulatedDevice::stubbornClock(bool on) { setLocked(clockIsStubborn, on); }

void SimulatedDevice::firmware(uint16_t v) { setLocked(firmwareVersion, v); }

void SimulatedDevice::capacity(uint64_t bytes) { setLocked(capacityBytes, bytes); }

void SimulatedDevice::used(uint64_t bytes)
{
    const juce::ScopedLock sl(lock);
    // A fixed figure replaces counting the folder until usedFromFolder() turns the counting on
    // again.
    usedBytes = bytes;
    usedIsFromFolder = false;
}

void SimulatedDevice::usedFromFolder() { setLocked(usedIsFromFolder, true); }

void SimulatedDevice::overrideAnswer(Kind kind, std::vector<Item> items)
{
    const juce::ScopedLock sl(lock);
    overrides[kind] = std::move(items);
}

void SimulatedDevice::eject(EjectOutcome outcome) { setLocked(ejectOutcome, std::move(outcome)); }

// Shares one trigger with pullCardWhen(), so the later call of the two replaces the earlier.
// advance() compares the file's size and fires once: here the whole device is unplugged, there
// only the card goes.
void SimulatedDevice::dropLinkWhen(const juce::File& file, juce::int64 minBytes)
{
    setLocked(pullTrigger, PullTrigger{file, minBytes, false});
}

void SimulatedDevice::pullCardWhen(const juce::File& file, juce::int64 minBytes)
{
    setLocked(pullTrigger, PullTrigger{file, minBytes, true});
}

void SimulatedDevice::portName(const juce::String& newName)
{
    const juce::ScopedLock sl(lock);
    // When unplugged, only the stored name changes, and the next plug() uses it.
    if (plugged)
        ports.renamePort(name, newName);
    name = newName;
}

void SimulatedDevice::extraPort(const juce::String& portName) { ports.addPort(portName); }

// Observations --------------------------------------------------------------------------------

std::vector<SimulatedDevice::Request> SimulatedDevice::getRequests() const
{
    const juce::ScopedLock sl(lock);
    return requests;
}

std::vector<SimulatedDevice::Kind> SimulatedDevice::getRequestKinds() const
{
    std::vector<Kind> kinds;
    for (const auto& r : getRequests())
        kinds.push_back(r.kind);
    return kinds;
}

int SimulatedDevice::countRequests(Kind kind) const
{
    int n = 0;
    // Kind::Any counts every recorded request, unknown ones included. Frames that could not be
    // read are violations and are not recorded as requests.
    for (const auto& r : getRequests())
        n += (kind == Kind::Any || r.kind == kind) ? 1 : 0;
    return n;
}

void SimulatedDevice::clearRequests()
{
    const juce::ScopedLock sl(lock);
    requests.clear();
}

juce::StringArray SimulatedDevice::getEvents() const
{
    const juce::ScopedLock sl(lock);
    return events;
}

juce::StringArray SimulatedDevice::getViolations() const
{
    const juce::ScopedLock sl(lock);
    return violations;
}

uint8_t SimulatedDevice::getState() const
{
    const juce::ScopedLock sl(lock);
    // Gives what the host would be told, so a card condition other than Ready hides the inner
    // state here too.
    return reportedStateLocked();
}

bool SimulatedDevice::isMounted() const
{
    const juce::ScopedLock sl(lock);
    return mounted;
}

juce::String SimulatedDevice::getPortName() const
{
    const juce::ScopedLock sl(lock);
    return name;
}

juce::Time SimulatedDevice::getDeviceClock() const
{
    const juce::ScopedLock sl(lock);
    // The device's clock is the host's in whole seconds plus an offset. An offset of -90 reads a
    // minute and a half behind and goes on running.
    const auto hostSeconds = juce::Time::currentTimeMillis() / 1000;
    return juce::Time((hostSeconds + clockOffsetSeconds) * 1000);
}

int SimulatedDevice::getLoadedSettingsGeneration() const
{
    const juce::ScopedLock sl(lock);
    return loadedGeneration;
}

void SimulatedDevice::event(const juce::String& text) { events.add(juce::String(timing.now(), 0) + " " + text); }

void SimulatedDevice::violation(const juce::String& text) { violations.add(text); }

// The first item alone decides. For the state tag, type 1 asks and any other type counts as a set,
// so that answerFor() can report a set of the wrong type.
SimulatedDevice::Kind SimulatedDevice::kindOf(const std::vector<Item>& items)
{
    if (items.empty())
        return Kind::Unknown;
    switch (items.front().tag)
    {
        case TAG_VERSION: return Kind::Version;
        case TAG_CLOCK: return Kind::Clock;
        case TAG_TRANSPORT: return Kind::Transport;
        case TAG_CAPACITY: return Kind::Figures;
        case TAG_STATE: return items.front().type == 1 ? Kind::StateQuery : Kind::StateSet;
        case TAG_CONFIG_SAVE: return Kind::ConfigSave;
        case TAG_CONFIG_LOAD: return Kind::ConfigLoad;
        default: return Kind::Unknown;
    }
}

// The device's thread -------------------------------------------------------------------------

void SimulatedDevice::run()
{
    while (!threadShouldExit())
    {
        // The wait ends after a millisecond even without a frame, because advance() has to run for
        // delays and triggers to take effect.
        inbox->arrived.wait(1);

        std::deque<sim::Bytes> frames;
        {
            const juce::ScopedLock sl(inbox->lock);
            // Swapping empties the inbox in one short step, and the frames are then handled in
            // order of arrival without holding up the sender.
            frames.swap(inbox->frames);
        }
        for (const auto& frame : frames)
            handleFrame(frame);

        advance();
    }
}

void SimulatedDevice::send(const sim::Bytes& frame, int lateRealMs)
{
    if (lateRealMs > 0)
    {
        const juce::ScopedLock sl(lock);
        // Lateness is measured in real milliseconds, unlike the state, mount and eject delays,
        // which follow timing.now().
        outgoing.push_back({realNow() + lateRealMs, frame});
        return;
    }
    // Both callers have released the lock by now, so whatever the host does on receiving the
    // answer does not run under it.
    ports.deliver(getPortName(), juce::MidiMessage(frame.data(), (int) frame.size()));
}

// Uses up one count of the first switch that fits. A count of 2 affects two requests and then
// stays in the list at 0, where it is skipped; a negative count is not reduced and so does not run
// out.
bool SimulatedDevice::takeSwitch(std::vector<Switch>& switches, Kind kind, int* realMs)
{
    for (auto& s : switches)
    {
        if (s.count == 0 || (s.kind != Kind::Any && s.kind != kind))
            continue;
        if (s.count > 0)
            --s.count;
        if (realMs != nullptr)
            *realMs = s.realMs;
        return true;
    }
    return false;
}

void SimulatedDevice::handleFrame(const sim::Bytes& frame)
{
    sim::Bytes answer;
    int lateMs = 0;
    {
        const juce::ScopedLock sl(lock);
        juce::String error;
        auto payload = sim::unpackFrame(frame, error);
        std::optional<std::vector<Item>> items;
        if (payload)
            items = sim::readItems(*payload, error);
        // An unreadable frame gets no answer at all, so the host sees silence while the test sees
        // the violation.
        if (!items)
        {
            violation("protocol: " + error);
            return;
        }

        const auto kind = kindOf(*items);
        // Recorded before the request is applied, so the entry holds the state the request met and
        // not the one it caused.
        requests.push_back({kind, *items, timing.now(), reportedStateLocked()});

        // Returning here also skips answerFor(): a dropped set changes nothing on the device, and
        // a late switch is not used up by it.
        if (takeSwitch(drops, kind))
        {
            event("answer dropped");
            return;
        }
        takeSwitch(lates, kind, &lateMs);

        // The request takes effect even when a test has put words in the device's mouth.
        auto answerItems = answerFor(kind, *items);
        if (auto override = overrides.find(kind); override != overrides.end())
            answerItems = override->second;
        answer = sim::frameOf(answerItems);
    }
    send(answer, lateMs);
}

std::vector<Item> SimulatedDevice::answerFor(Kind kind, const std::vector<Item>& request)
{
    switch (kind)
    {
        case Kind::Version: return {Item::u16(TAG_VERSION, firmwareVersion)};
        case Kind::Clock:
        {
            const auto& set = request.front();
            // timeFromClockBytes() reads seven bytes, hence the size test. A stubborn clock skips
            // the change but still answers with its own time.
            if (set.type == 6 && set.bytes.size() >= 7 && !clockIsStubborn)
            {
                const auto hostSeconds = juce::Time::currentTimeMillis() / 1000;
                auto offset = sim::timeFromClockBytes(set.bytes).toMilliseconds() / 1000 - hostSeconds;
                // The wire carries whole seconds, so a correct time can seem one second off when
                // the second turns on the way. A difference of 1 therefore becomes 0, while 2 is
                // kept.
                clockOffsetSeconds = std::abs(offset) <= 1 ? 0 : offset;
            }
            const auto hostSeconds = juce::Time::currentTimeMillis() / 1000;
            return {Item::blob(TAG_CLOCK, sim::clockBytes(juce::Time((hostSeconds + clockOffsetSeconds) * 1000)))};
        }
        case Kind::Transport: return {Item::u8(TAG_TRANSPORT, (uint8_t) transportState)};
        case Kind::Figures:
        {
            const bool noCard = condition == CardCondition::None;
            const uint64_t usedNow = usedIsFromFolder ? (uint64_t) folderSize(card.folder) : usedBytes;
            return {Item::u64(TAG_CAPACITY, noCard ? 0 : capacityBytes), Item::u64(TAG_USED, noCard ? 0 : usedNow),
                    Item::u8(TAG_PROTECT, writeProtected ? 1 : 0), Item::u8(TAG_STATE, reportedStateLocked())};
        }
        case Kind::StateQuery: return {Item::u8(TAG_STATE, reportedStateLocked())};
        case Kind::StateSet:
            // Only a one-byte number counts as a set; another type is noted and changes nothing,
            // but still gets the state as its answer.
            if (request.front().type != 2)
                violation("state set of type " + juce::String(request.front().type));
            else
                processSet((uint8_t) request.front().number);
            // Read after processSet(), yet an accepted hand-over still answers 2 here, since
            // advance() changes the state later. A switch between 4 and 5 shows at once.
            return {Item::u8(TAG_STATE, reportedStateLocked())};
        case Kind::ConfigSave:
        {
            card.writeSettings(card.getSettingsGeneration() + 1);
            // The device's own write must not look like a change by the host at the next mount.
            // While mounted this is not needed, because unmounting takes a new fingerprint.
            if (!mounted)
                fingerprintWhenUnmounted = fingerprint();
            event("settings saved as generation " + juce::String(card.getSettingsGeneration()));
            return request;
        }
        case Kind::ConfigLoad:
            // The number is read from the card at this moment, so a test can tell whether the load
            // saw the file it expected.
            loadedGeneration = card.getSettingsGeneration();
            event("settings loaded, generation " + juce::String(loadedGeneration) + " in state "
                  + juce::String(reportedStateLocked()));
            return request;
        case Kind::Any:
        case Kind::Unknown: break;
    }
    event("unknown request");
    return request;
}

uint8_t SimulatedDevice::reportedStateLocked() const
{
    switch (condition)
    {
        case CardCondition::None: return NONE;
        case CardCondition::Empty: return EMPTY;
        case CardCondition::Busy: return BUSY;
        case CardCondition::Ready: break;
    }
    return state;
}

// Decides what a set does, with the lock held. An unusable card and an unreachable target are
// ruled out first; after that the current state and the target choose the branch. Hand-over and
// return are only scheduled here and carried out by advance().
void SimulatedDevice::processSet(uint8_t target)
{
    const auto now = timing.now();
    if (condition != CardCondition::Ready)
    {
        event("set " + juce::String(target) + " ignored: no usable card");
        return;
    }
    if (std::find(unreachable.begin(), unreachable.end(), target) != unreachable.end())
    {
        event("set " + juce::String(target) + " ignored");
        return;
    }

    if (state == IDLE && isHandedOver(target))
    {
        // Write protection refuses state 4 alone; a hand-over for reading goes ahead.
        if (target == APP_WRITE && writeProtected)
        {
            event("set 4 refused: write-protected");
            return;
        }
        // With a state delay of 100 and a mount delay of 300, a set at 1000 changes the state at
        // 1100 and mounts at 1400. Another hand-over set before 1100 replaces both times.
        const auto changeAt = now + stateDelayMs;
        pendingChange = std::make_pair(target, changeAt);
        mountAt.reset();
        if (!mountDisabled)
            mountAt = changeAt + mountDelayMs;
        event("set " + juce::String(target) + " accepted");
    }
    else if (state == IDLE && target == IDLE && pendingChange)
    {
        // The hand-over was accepted but had not happened yet, so taking back both schedules
        // leaves the card with the device.
        pendingChange.reset();
        mountAt.reset();
        event("pending change cancelled");
    }
    else if (isHandedOver(state) && target == IDLE)
    {
        // The host should have ejected the volume first. The card is still taken back, so the run
        // continues from a consistent state.
        if (mounted)
        {
            violation("idle before eject");
            unmountLocked("removed by set 2");
        }
        // Stops a mount that was scheduled but not yet due. The state stays 4 or 5 until the delay
        // has passed.
        mountAt.reset();
        pendingChange = std::make_pair(IDLE, now + stateDelayMs);
        event("set 2 accepted");
    }
    else if (isHandedOver(state) && isHandedOver(target) && target != state)
    {
        // Takes effect without a delay and leaves the volume, or a mount still due, as it is.
        state = target;
        event("switched to " + juce::String(target));
    }
    else
    {
        event("set " + juce::String(target) + " in state " + juce::String(state) + ": unchanged");
    }
}

// Carries out what has fallen due. State, mount and eject changes are made under the lock, while
// answers, eject replies and pulls are collected there and done after it is released.
void SimulatedDevice::advance()
{
    std::vector<sim::Bytes> due;
    std::vector<FakeVolumeSource::Done> ejected;
    std::optional<PullTrigger> pull;
    {
        const juce::ScopedLock sl(lock);
        const auto now = timing.now();

        // Comes before the mount test, so that with a mount delay of 0 both happen in the same
        // pass.
        if (pendingChange && now >= pendingChange->second)
        {
            state = pendingChange->first;
            pendingChange.reset();
            event("state " + juce::String(state));
        }
        if (mountAt && now >= *mountAt && isHandedOver(state) && !mounted)
        {
            mountAt.reset();
            mountLocked();
        }

        for (auto it = delayedEjects.begin(); it != delayedEjects.end();)
        {
            if (now >= it->first)
            {
                // The card may have been taken away while the eject was waiting; the reply below
                // still reports success.
                if (mounted)
                    unmountLocked("ejected late");
                ejected.push_back(std::move(it->second));
                it = delayedEjects.erase(it);
            }
            else
                ++it;
        }

        const auto realTime = realNow();
        for (auto it = outgoing.begin(); it != outgoing.end();)
        {
            if (realTime >= it->dueRealMs)
            {
                due.push_back(it->frame);
                it = outgoing.erase(it);
            }
            else
                ++it;
        }

        // A file that does not exist yet has size 0, so the trigger waits until it has been
        // written up to minBytes. Resetting it makes it fire once.
        if (pullTrigger && plugged && pullTrigger->file.getSize() >= pullTrigger->minBytes)
        {
            pull = pullTrigger;
            pullTrigger.reset();
        }
    }

    for (const auto& frame : due)
    {
        send(frame, 0);
        const juce::ScopedLock sl(lock);
        event("late answer delivered");
    }
    for (auto& done : ejected)
        juce::MessageManager::callAsync([done] { done(true, {}); });
    if (pull && pull->cardOnly)
        pullCard();
    else if (pull)
        unplug();
}

// Card volume ---------------------------------------------------------------------------------

SimulatedDevice::Fingerprint SimulatedDevice::fingerprint() const
{
    // Describes the card by relative path, size and modification time of its files. A file added,
    // removed, resized or written at another time makes two fingerprints differ; folders alone do
    // not count.
    Fingerprint print;
    for (const auto& entry : juce::RangedDirectoryIterator(card.folder, true, "*", juce::File::findFiles))
        print[entry.getFile().getRelativePathFrom(card.folder)] = {entry.getFileSize(),
                                                                   entry.getModificationTime().toMilliseconds()};
    return print;
}

void SimulatedDevice::mountLocked()
{
    // Nobody but the device may write to the card between an unmount and the next mount. With no
    // earlier fingerprint there is nothing to compare.
    if (fingerprintWhenUnmounted && *fingerprintWhenUnmounted != fingerprint())
        violation("card changed while unmounted");
    mounted = true;
    volumes.addVolume({CARD_VOLUME_NAME, card.folder.getFullPathName(), juce::String(CARD_DISK_ID)});
    event("mounted");
}

void SimulatedDevice::unmountLocked(const juce::String& why)
{
    mounted = false;
    volumes.removeDisk(CARD_DISK_ID);
    // Taken once the volume is gone, as the basis for the check at the next mount.
    fingerprintWhenUnmounted = fingerprint();
    event("unmounted: " + why);
}

void SimulatedDevice::handleEject(FakeVolumeSource::Done done)
{
    const juce::ScopedLock sl(lock);
    event("eject asked");
    switch (ejectOutcome.type)
    {
        case EjectOutcome::Succeed:
            // Success is reported even when nothing is mounted, in which case there is no volume
            // to remove.
            if (mounted)
                unmountLocked("ejected");
            juce::MessageManager::callAsync([done] { done(true, {}); });
            break;
        case EjectOutcome::Refuse:
            // The text is copied, since a test may set another outcome before the message runs.
            // The volume stays mounted.
            juce::MessageManager::callAsync([done, text = ejectOutcome.text] { done(false, text); });
            break;
        // The callback is dropped without being called, so the host waits for a reply that does
        // not come.
        case EjectOutcome::NeverComplete: break;
        // The volume stays mounted until advance() finds the time reached, then unmounts it and
        // replies.
        case EjectOutcome::Delay: delayedEjects.emplace_back(timing.now() + ejectOutcome.delayMs, std::move(done)); break;
    }
}

} // namespace halden::test
