/*
 * Builds the control strip of one track and keeps it in step with the edit in both directions.
 * Clicks and slider moves write to the track, its volume plugin or its input assignment, and
 * value-tree callbacks bring the resulting state back to the controls. Property callbacks also
 * post a deferred refresh of the mode text and the input button. Menu results and input
 * reassignments arrive later through the message queue, so their callbacks hold a SafePointer and
 * look up the track and the inputs again. Switching between mono and stereo relies on those posted
 * steps running in the order they were posted.
 */
#include "UI/Timeline/TrackHeaderComponent.h"

#include "Core/AssetUtility.h"
#include "Core/EngineHelpers.h"
#include "Core/IDs.h"
#include "Core/Utilities.h"

namespace Orvantis
{

namespace
{
// Indexed by the track's place among the edit's audio tracks. This table and the mini one below
// must keep as many entries as the bound of 12 in buildControls.
const char* const trackIcons[] = {
    "Icons/TrackIcon_Mic1.png",        "Icons/TrackIcon_Mic2.png",        "Icons/TrackIcon_Mic3.png",
    "Icons/TrackIcon_Mic4.png",        "Icons/TrackIcon_USB.png",         "Icons/TrackIcon_SP.png",
    "Icons/TrackIcon_BT.png",          "Icons/TrackIcon_Sounds.png",      "Icons/TrackIcon_Additional1.png",
    "Icons/TrackIcon_Additional2.png", "Icons/TrackIcon_Additional3.png", "Icons/TrackIcon_Additional4.png"};
const char* const miniTrackIcons[] = {"Icons/TrackIcon_Mic1_mini.png",        "Icons/TrackIcon_Mic2_mini.png",
                                      "Icons/TrackIcon_Mic3_mini.png",        "Icons/TrackIcon_Mic4_mini.png",
                                      "Icons/TrackIcon_USB_mini.png",         "Icons/TrackIcon_SP_mini.png",
                                      "Icons/TrackIcon_BT_mini.png",          "Icons/TrackIcon_Sounds_mini.png",
                                      "Icons/TrackIcon_Additional1_mini.png", "Icons/TrackIcon_Additional2_mini.png",
                                      "Icons/TrackIcon_Additional3_mini.png", "Icons/TrackIcon_Additional4_mini.png"};
// Nine colours, matching the upper limit of 8 that paint clamps the track position to.
const juce::uint32 trackColours[] = {0xff90c0f0, 0xff3090f0, 0xff009060, 0xff60c060, 0xfff0c030,
                                     0xfff09000, 0xfff03030, 0xfff090cc, 0xffc060c0};
const juce::Colour selectedBackground(0xffaeccdf);
const juce::Colour headerBackground(0xffebebeb);
// The top byte is the alpha: 0x46 is 70 of 255, so the lines cover the background at about 27%.
const juce::Colour lineColour(0x464d4d4d);
const juce::Colour nameBackground(0xffdedede);
const juce::Identifier trackTypes[] = {"TRACK",      "FOLDERTRACK", "AUTOMATIONTRACK", "MARKERTRACK",
                                       "TEMPOTRACK", "CHORDTRACK",  "ARRANGERTRACK"};
const juce::Identifier inputTypes[] = {"INPUTDEVICES", "INPUTDEVICE", "INPUTDEVICEDESTINATION"};
// Looked for in the names of the input interface and of the track's input; a match hides the input
// button.
const char* const deviceWord = "Marlune";

bool hasAnyType(const juce::ValueTree& tree, const juce::Identifier* types, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (tree.hasType(types[i]))
            return true;

    return false;
}

std::unique_ptr<juce::Drawable> assetDrawable(const char* path)
{
    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage(getImageFromAssets(path));
    return drawable;
}

juce::String getWarningRecording()
{
    return TRANS("This operation cannot be performed during recording.");
}
} // namespace

TrackHeaderComponent::TrackHeaderComponent(EditViewState& evs, engine::Track::Ptr t,
                                           const TrackEffectWindowFactory& effectWindows)
    : TrackComponentBase(evs, std::move(t))
{
    buildControls();

    if (getAudioTrack() != nullptr)
        buildAudioTrackControls(effectWindows);
    else
        for (auto* button :
             std::initializer_list<juce::Component*>{&armButton, &muteButton, &soloButton, &effectButton})
            button->setVisible(false);

    auto& edit = track->edit;
    // A ValueTree also reports changes to listeners on its parents. Listening to the whole edit
    // lets this header react to the solo of other tracks, and it means that one change can arrive
    // more than once, so the callback must stay repeatable.
    track->state.addListener(this);
    // Held in a member because JUCE ties listeners to the ValueTree object they were added to; on
    // a temporary the registration would be lost at once.
    inputDevicesState = edit.state.getChildWithName("INPUTDEVICES");
    inputDevicesState.addListener(this);
    edit.state.addListener(this);

    // The callback is run by hand to load the initial state. Mute must come before solo: mute
    // shows the stored flag, then solo overwrites the button with the audibility. An unmuted audio
    // track next to a soloed one thus goes from off to on.
    valueTreePropertyChanged(track->state, engine::IDs::hidden);
    valueTreePropertyChanged(track->state, engine::IDs::mute);
    valueTreePropertyChanged(track->state, engine::IDs::solo);
    valueTreePropertyChanged(inputDevicesState, "targetIndex");
}

TrackHeaderComponent::~TrackHeaderComponent()
{
    // The listeners go before the effect window, so a state change made while the window closes no
    // longer reaches this header.
    track->state.removeListener(this);
    inputDevicesState.removeListener(this);
    track->edit.state.removeListener(this);
    effectWindow.reset();
}

engine::AudioTrack* TrackHeaderComponent::getAudioTrack() const
{
    return dynamic_cast<engine::AudioTrack*>(track.get());
}

int TrackHeaderComponent::getTrackPosition() const
{
    // Gives -1 for a track that is not an audio track, so callers must bound the result before
    // using it as an index.
    return engine::getAudioTracks(track->edit).indexOf(getAudioTrack());
}

void TrackHeaderComponent::buildControls()
{
    for (auto* child : std::initializer_list<juce::Component*>{&trackIcon, &miniTrackIcon, &nameLabel, &foldButton,
                                                               &armButton, &muteButton, &soloButton, &inputButton,
                                                               &effectButton, &volumeSlider, &modeLabel, &modeButton})
        addAndMakeVisible(child);

    const auto position = getTrackPosition();

    // Rejects -1 as well as positions from 12 upwards; such tracks get no icon image.
    if (juce::isPositiveAndBelow(position, 12))
    {
        trackIcon.setImage(getImageFromAssets(trackIcons[position]));
        miniTrackIcon.setImage(getImageFromAssets(miniTrackIcons[position]));
    }

    setDrawableButtonImages(soloButton, "Icons/Track_Solo_Normal.png", "Icons/Track_Solo_Over.png",
                            "Icons/Track_Solo_On.png", "", "Icons/Track_Solo_On.png", "Icons/Track_Solo_OverOn.png", "",
                            "");
    setDrawableButtonImages(muteButton, "Icons/Track_Mute_Normal.png", "Icons/Track_Mute_Over.png",
                            "Icons/Track_Mute_On.png", "", "Icons/Track_Mute_On.png", "Icons/Track_Mute_OverOn.png", "",
                            "");
    setDrawableButtonImages(armButton, "Icons/Track_Rec_Normal.png", "Icons/Track_Rec_Over.png",
                            "Icons/Track_Rec_On.png", "", "Icons/Track_Rec_On.png", "Icons/Track_Rec_OverOn.png", "",
                            "");

    effectButton.setButtonText(TRANS("TRACK_Effect"));

    nameLabel.setText(track->getName(), juce::dontSendNotification);
    nameLabel.setFont(juce::Font(16.0f));
    nameLabel.setColour(juce::Label::backgroundColourId, nameBackground);
    nameLabel.setJustificationType(juce::Justification::centred);
    // A double click starts renaming, a single click does not, and losing the focus keeps the
    // typed text.
    nameLabel.setEditable(false, true, false);
    nameLabel.onTextChange = [this] { track->setName(nameLabel.getText()); };

    volumeSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    volumeSlider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);

    auto down = assetDrawable("Icons/Triangle_Down.png"), right = assetDrawable("Icons/Triangle_Right.png");
    // Toggle on means folded. The triangle points down when open and right when folded, and the
    // pressed images already show the state the click will bring. The button makes its own copies,
    // so both drawables may end with this function.
    foldButton.setImages(down.get(), down.get(), right.get(), down.get(), right.get(), right.get(), down.get(),
                         down.get());
    foldButton.setColour(juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentWhite);
    foldButton.setEdgeIndent(0);
    foldButton.setClickingTogglesState(true);
    foldButton.setButtonText(isFolded() ? "+" : "-");
    foldButton.setToggleState(isFolded(), juce::dontSendNotification);
    // The button flips its own toggle state on a click and this handler flips the track's flag.
    // They agree because the toggle state was set from that flag just above.
    foldButton.onClick = [this]
    {
        track->hidden = !track->hidden.get();
        foldButton.setButtonText(isFolded() ? "+" : "-");
    };

    modeLabel.setFont(juce::Font(16.0f));
    modeLabel.setJustificationType(juce::Justification::centred);
    // Only tracks with the `additional` property offer a mode switch; on others the label beneath
    // the button shows the mode.
    modeButton.setVisible((bool) track->state.getProperty(IDs::additional, false));
    inputButton.setButtonText(TRANS("Input"));
    modeButton.onClick = [this] { showModeMenu(); };
}

void TrackHeaderComponent::buildAudioTrackControls(const TrackEffectWindowFactory& effectWindows)
{
    // Must be called for audio tracks only, as the pointer is used unchecked; the constructor
    // tests it first.
    auto& audioTrack = *getAudioTrack();
    inputButton.onClick = [this] { showInputMenu(); };
    armButton.onClick = [this] { toggleArm(); };
    muteButton.onClick = [this] { pressMute(); };
    // Soloing also clears the track's own mute, so the two flags are not left set together by this
    // button.
    soloButton.onClick = [this]
    {
        track->setSolo(!track->isSolo(false));
        track->setMute(false);
    };
    effectButton.onClick = [this] { showEffectWindow(); };

    // With an empty factory the window stays null, and the effect button then only updates the
    // view state.
    if (effectWindows)
        effectWindow = effectWindows(audioTrack, TRANS("Effect") + " - " + track->getName());

    volumeSlider.setRange(0.0, 1.0, 0.001);

    if (auto* volume = audioTrack.getVolumePlugin())
    {
        volumeSlider.setValue(volume->volume.get(), juce::dontSendNotification);
        volumeSlider.onValueChange = [this]
        {
            // The plugin is fetched again for each change instead of being captured. Equal values
            // are not written, which ends the round trip from slider to tree and back. The values
            // are compared as floats, the type that is stored, and a missing property is written
            // even when equal so that the volume becomes explicit in the state.
            if (auto* plugin = getAudioTrack()->getVolumePlugin())
                if (plugin->volume.get() != (float) volumeSlider.getValue() || !plugin->state.hasProperty("volume"))
                    plugin->volume = (float) volumeSlider.getValue();
        };
    }

    armButton.setToggleState(EngineHelpers::isTrackArmed(audioTrack, 0), juce::dontSendNotification);
}

//==============================================================================
void TrackHeaderComponent::toggleArm()
{
    auto& audioTrack = *getAudioTrack();
    auto& ui = track->edit.engine.getUIBehaviour();

    // Recording is tested first, so arming cannot change during a take, whether or not the track
    // has an input.
    if (track->edit.getTransport().isRecording())
        ui.showWarningMessage(getWarningRecording());
    else if (EngineHelpers::trackHasInput(audioTrack, 0))
    {
        EngineHelpers::armTrack(audioTrack, !EngineHelpers::isTrackArmed(audioTrack, 0), 0);
        // Reads the state back instead of assuming that the request was carried out.
        armButton.setToggleState(EngineHelpers::isTrackArmed(audioTrack, 0), juce::dontSendNotification);
    }
    else
        ui.showWarningMessage(TRANS("Please choose input source first."));
}

void TrackHeaderComponent::pressMute()
{
    // A track silenced by another's solo joins the solo group, so the button shows audibility.
    if (track->edit.areAnyTracksSolo() && !track->isSolo(false))
    {
        track->setSolo(true);
        track->setMute(false);
        return;
    }

    // Reached when nothing is soloed or this track is soloed itself. Muting a soloed track
    // therefore also takes it out of the solo group.
    track->setMute(!track->isMuted(false));
    track->setSolo(false);
}

void TrackHeaderComponent::showEffectWindow()
{
    if (effectWindow != nullptr)
        effectWindow->showCentredAround(*getTopLevelComponent());

    // Publishing the index makes headers of other tracks hide their windows when the change
    // reaches valueTreePropertyChanged; the header with this index leaves its window open.
    editViewState.showTrackEffectIndex = track->getIndexInEditTrackList();
}

//==============================================================================
void TrackHeaderComponent::mouseDown(const juce::MouseEvent& e)
{
    auto& selection = editViewState.selectionManager;

    // Ctrl and the multi-select mode toggle this track and leave the rest of the selection alone;
    // a plain press replaces the selection.
    if (e.mods.isCtrlDown() || editViewState.MultiSelecthMode.get())
    {
        if (selection.isSelected(track.get()))
            selection.deselect(track.get());
        else
            selection.addToSelection(track.get());
    }
    else
        selection.selectOnly(track.get());
}

void TrackHeaderComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    // Both presses of a double click have already passed through mouseDown. A plain one leaves the
    // track selected and a Ctrl pair toggles it twice, so this check makes either kind end with
    // the track deselected.
    if (editViewState.selectionManager.isSelected(track.get()))
        editViewState.selectionManager.deselect(track.get());
}

void TrackHeaderComponent::paint(juce::Graphics& g)
{
    g.fillAll(editViewState.selectionManager.isSelected(track.get()) ? selectedBackground : headerBackground);
    // Clamping keeps the lookup inside the table: position -1 takes the first colour, and position
    // 11 takes the last one, like every position from 8 on.
    g.setColour(juce::Colour(trackColours[juce::jlimit(0, 8, getTrackPosition())]));
    g.fillRect(0, 0, 8, getHeight());
    g.setColour(lineColour);
    g.fillRect(0, getHeight() - 1, getWidth(), 1);
    g.fillRect(getWidth() - 1, 0, 1, getHeight());
}

void TrackHeaderComponent::resized()
{
    const auto folded = isFolded();
    trackIcon.setTransformToFit({80, 6, 40, 40}, juce::RectanglePlacement::stretchToFit);
    trackIcon.setVisible(!folded);
    miniTrackIcon.setTransformToFit({30, 0, 28, 28}, juce::RectanglePlacement::stretchToFit);
    miniTrackIcon.setVisible(folded);

    // When folded, the name moves to the right of the mini icon, which ends at x = 30 + 28 = 58.
    nameLabel.setBounds(folded ? juce::Rectangle<int>(58, 6, 84, 19) : juce::Rectangle<int>(18, 46, 80, 17));
    nameLabel.setJustificationType(folded ? juce::Justification::centredLeft : juce::Justification::centred);

    soloButton.setBounds(112, 12, 38, 21);
    muteButton.setBounds(152, 12, 38, 21);
    armButton.setBounds(192, 12, 38, 21);
    volumeSlider.setBounds(233, 12, 118, 21);
    effectButton.setBounds(112, 38, 120, 23);
    modeLabel.setBounds(238, 38, 50, 23);
    // Shares its bounds with the label. The button was added later and so lies in front, and
    // hiding it uncovers the label.
    modeButton.setBounds(238, 38, 50, 23);
    inputButton.setBounds(295, 38, 50, 23);
    foldButton.setBounds(350, 10, 12, 12);
    soloButton.setButtonStyle(juce::DrawableButton::ImageStretched);
    muteButton.setButtonStyle(juce::DrawableButton::ImageStretched);

    const auto isAudio = getAudioTrack() != nullptr;
    for (auto* control : std::initializer_list<juce::Component*>{&soloButton, &muteButton, &armButton, &effectButton})
        control->setVisible(isAudio && !folded);
    volumeSlider.setVisible(!folded);
    // Only the fold state counts here; refreshModeAndInput also takes the input device into
    // account.
    inputButton.setVisible(!folded);
}

//==============================================================================
void TrackHeaderComponent::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // Replaces the base version without calling it, so property changes of clips do not reach
    // clipsChanged in a header. The type of the tree picks the branch first, because the edit-wide
    // listener also delivers other tracks, inputs and plugins.
    auto* audioTrack = getAudioTrack();

    if (hasAnyType(tree, trackTypes, std::size(trackTypes)))
    {
        if (property == engine::IDs::mute && tree == track->state)
            muteButton.setToggleState(tree.getProperty(property), juce::dontSendNotification);
        else if (property == engine::IDs::solo)
        {
            if (tree == track->state)
                soloButton.setToggleState(tree.getProperty(property), juce::dontSendNotification);

            // Done for the solo of any track, since it can silence this one. When track A is
            // soloed, the mute button of an unsoloed track B lights up although B's mute flag is
            // unset; it goes out when A's solo ends.
            if (audioTrack != nullptr)
                muteButton.setToggleState(!audioTrack->isTrackAudible(track->edit.areAnyTracksSolo()),
                                          juce::dontSendNotification);
        }
        else if (property == engine::IDs::armed && audioTrack != nullptr)
            armButton.setToggleState(EngineHelpers::isTrackArmed(*audioTrack, 0), juce::dontSendNotification);
    }
    else if (hasAnyType(tree, inputTypes, std::size(inputTypes)))
    {
        // Any property of an input tree leads to a fresh query, as the armed state depends on
        // which input feeds the track.
        if (audioTrack != nullptr)
            armButton.setToggleState(EngineHelpers::isTrackArmed(*audioTrack, 0), juce::dontSendNotification);
    }
    else if (property == IDs::showTrackEffectIndex)
    {
        if ((int) tree.getProperty(property) != track->getIndexInEditTrackList() && effectWindow != nullptr)
            effectWindow->hide();
    }
    else if (tree.hasType("PLUGIN") && property == juce::Identifier("volume") && audioTrack != nullptr)
    {
        // Comparing the states tells this track's plugin from the volume plugins of other tracks.
        // The notification runs onValueChange later, where the equality test stops further writes
        // once slider and plugin agree.
        if (auto* volume = audioTrack->getVolumePlugin(); volume != nullptr && volume->state == tree)
            volumeSlider.setValue(tree.getProperty(property), juce::sendNotificationAsync);
    }

    postRefresh();
}

void TrackHeaderComponent::postRefresh()
{
    // Deferred so that the current change is delivered to the other listeners first. Calls are not
    // merged, but each refresh reads the whole state anew, so repeats give the same result. The
    // header may be deleted before the message arrives, hence the SafePointer.
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<TrackHeaderComponent>(this)]
        {
            if (safe != nullptr)
                safe->refreshModeAndInput();
        });
}

void TrackHeaderComponent::refreshModeAndInput()
{
    const auto stereo = (bool) track->state.getProperty(IDs::stereo, false);
    const auto text = stereo ? TRANS("Stereo") : TRANS("Mono");
    modeLabel.setText(text, juce::dontSendNotification);
    modeButton.setButtonText(text);

    if ((bool) track->state.getProperty(IDs::additional, false))
    {
        auto* clipTrack = dynamic_cast<engine::ClipTrack*>(track.get());
        // The switch disappears once the track holds clips, so from this button the mode can be
        // changed only while the track is empty.
        modeButton.setVisible(clipTrack == nullptr || clipTrack->getClips().isEmpty());
    }

    auto* audioTrack = getAudioTrack();
    const auto interfaceName =
        track->edit.engine.getDeviceManager().deviceManager.getAudioDeviceSetup().inputDeviceName;
    auto* input = audioTrack != nullptr ? EngineHelpers::getTrackInput(*audioTrack, 0) : nullptr;
    // Either name is enough, and the search is case-sensitive. Without an assigned input the
    // interface name alone decides.
    const auto onDevice =
        interfaceName.contains(deviceWord) || (input != nullptr && input->owner.getName().contains(deviceWord));
    inputButton.setVisible(!onDevice && !isFolded());
}

//==============================================================================
juce::Array<engine::InputDeviceInstance*> TrackHeaderComponent::getInputList() const
{
    // Without a playback context the list is empty, so the input menu offers no devices and a
    // reassignment does nothing.
    if (auto* context = track->edit.getCurrentPlaybackContext())
        return context->getAllInputs();

    return {};
}

bool TrackHeaderComponent::isPhysicalWaveInput(const engine::InputDeviceInstance& input)
{
    return input.owner.getDeviceType() == engine::InputDevice::waveDevice;
}

engine::WaveInputDevice* TrackHeaderComponent::getWaveDevice(engine::InputDeviceInstance& input)
{
    return dynamic_cast<engine::WaveInputDevice*>(&input.owner);
}

void TrackHeaderComponent::showModeMenu()
{
    const auto stereo = (bool) track->state.getProperty(IDs::stereo, false);
    juce::PopupMenu menu;
    menu.addItem(monoItem, "Mono", true, !stereo);
    menu.addItem(stereoItem, "Stereo", true, stereo);
    menu.showMenuAsync({},
                       [safe = juce::Component::SafePointer<TrackHeaderComponent>(this)](int result)
                       {
                           if (safe != nullptr)
                               safe->applyModeChoice(result);
                       });
}

void TrackHeaderComponent::applyModeChoice(int result)
{
    // Zero means that the menu was dismissed without a choice.
    if (result == 0)
        return;

    // The null undo manager keeps the mode change out of the undo history.
    track->state.setProperty(IDs::stereo, result == stereoItem, nullptr);
    const auto stereo = (bool) track->state.getProperty(IDs::stereo, false);
    auto* audioTrack = getAudioTrack();
    // Read now, because the reassignment clears the input and its monitoring state could not be
    // asked for afterwards.
    const auto monitoring = audioTrack != nullptr && EngineHelpers::isInputMonitoringEnabled(*audioTrack, 0);

    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<TrackHeaderComponent>(this), stereo, monitoring]
        {
            if (safe != nullptr)
                safe->reassignInputAfterModeChange(stereo, monitoring);
        });
}

// The device object is replaced when its channels are joined or split, so the target is taken
// from the input list as it stands after the change has been delivered.
void TrackHeaderComponent::targetInputAt(int position, bool stereo)
{
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<TrackHeaderComponent>(this), position, stereo]
        {
            if (safe == nullptr || safe->getAudioTrack() == nullptr)
                return;

            const auto inputs = safe->getInputList();
            // A pair is taken to start at an even position: for stereo, 3 becomes 2 and 2 stays 2,
            // while for mono 3 stays 3.
            const auto adjusted = stereo && position % 2 == 1 ? position - 1 : position;

            // The list may have become shorter since the position was noted; JUCE's Array returns
            // null for an index out of range, and then nothing is assigned.
            if (auto* input = inputs[adjusted])
                input->setTargetTrack(*safe->getAudioTrack(), 0, true);
        });
}

void TrackHeaderComponent::reassignInputAfterModeChange(bool stereo, bool monitoring)
{
    auto* audioTrack = getAudioTrack();

    if (audioTrack == nullptr)
        return;

    const auto inputs = getInputList();

    for (int p = 0; p < inputs.size(); ++p)
    {
        auto* input = inputs[p];

        // Only an input's first target is compared. An input without targets gives null here and
        // is skipped.
        if (!isPhysicalWaveInput(*input) || input->getTargetTracks().getFirst() != audioTrack)
            continue;

        // The assignment is cleared while this input object is still valid, since changing the
        // pair replaces the device. From here on the position is passed along, not the pointer.
        input->clearFromTracks();

        if (auto* device = getWaveDevice(*input))
            device->setStereoPair(stereo);

        targetInputAt(p, stereo);
        // Posted after the message from targetInputAt, so monitoring is restored when the track
        // has its input again.
        juce::MessageManager::callAsync(
            [safe = juce::Component::SafePointer<TrackHeaderComponent>(this), monitoring]
            {
                if (safe != nullptr && safe->getAudioTrack() != nullptr)
                    EngineHelpers::enableInputMonitoring(*safe->getAudioTrack(), monitoring, 0);
            });
        // Stops at the first match; the local list may be out of date once the pair has changed.
        return;
    }
}

void TrackHeaderComponent::showInputMenu()
{
    auto* audioTrack = getAudioTrack();

    if (audioTrack == nullptr)
        return;

    juce::PopupMenu menu;

    if (EngineHelpers::trackHasInput(*audioTrack, 0))
    {
        menu.addItem(monitoringItem, TRANS("Input Monitoring"), true,
                     EngineHelpers::isInputMonitoringEnabled(*audioTrack, 0));
        menu.addSeparator();
    }

    if (editViewState.showWaveDevices.get())
    {
        const auto interfaceName =
            track->edit.engine.getDeviceManager().deviceManager.getAudioDeviceSetup().inputDeviceName;
        // Numbers only the physical wave inputs, in list order. applyInputChoice counts the same
        // way, so both must use the same filter: with a MIDI input followed by waves A and B, A is
        // 1 and B is 2.
        int id = 1;

        for (auto* input : getInputList())
            if (isPhysicalWaveInput(*input))
                menu.addItem(id++, input->owner.getName() + "  (" + interfaceName + ")", true,
                             input->getTargetTracks().getFirst() == audioTrack);
    }

    // Happens when the track has no input and no device was listed, either because wave devices
    // are switched off in the view or because none exist.
    if (menu.getNumItems() == 0)
    {
        track->edit.engine.getUIBehaviour().showWarningMessage(TRANS("No audio input device selected"));
        return;
    }

    menu.showMenuAsync({},
                       [safe = juce::Component::SafePointer<TrackHeaderComponent>(this)](int result)
                       {
                           if (safe != nullptr)
                               safe->applyInputChoice(result);
                       });
}

void TrackHeaderComponent::applyInputChoice(int result)
{
    auto* audioTrack = getAudioTrack();

    if (audioTrack == nullptr || result == 0)
        return;

    // Tested when the choice arrives, because recording may have started while the menu was open.
    if (track->edit.getTransport().isRecording())
    {
        showBubbleMessge(&inputButton, getWarningRecording());
        return;
    }

    if (result == monitoringItem)
    {
        EngineHelpers::enableInputMonitoring(*audioTrack, !EngineHelpers::isInputMonitoringEnabled(*audioTrack, 0), 0);
        return;
    }

    // The monitoring item has been handled above, so what remains must be a device number from
    // showInputMenu.
    if (result < 1 || result > 99)
        return;

    const auto inputs = getInputList();
    const auto stereo = (bool) track->state.getProperty(IDs::stereo, false);
    int number = 0;

    for (int q = 0; q < inputs.size(); ++q)
    {
        auto* input = inputs[q];

        if (!isPhysicalWaveInput(*input))
            continue;

        // Counts wave inputs only, while q counts all inputs; the first matches the menu id, the
        // second is the position that targetInputAt needs.
        ++number;

        // An input that already feeds this track is released in passing, whatever was chosen.
        // Choosing the ticked entry therefore just removes it, as `continue` skips the assignment.
        // With input 1 assigned and 3 chosen, 1 is disarmed and removed before the loop reaches 3.
        if (input->getTargetTracks().getFirst() == audioTrack)
        {
            if (EngineHelpers::isTrackArmed(*audioTrack, 0))
                EngineHelpers::armTrack(*audioTrack, false, 0);

            input->removeTargetTrack(*audioTrack);
            continue;
        }

        if (number != result)
            continue;

        // Catches assigned inputs further down the list, which the loop has not reached: with 3
        // assigned and 1 chosen, 3 is cleared here. It also covers inputs that are not wave
        // devices.
        for (auto* other : inputs)
            if (other->getTargetTracks().getFirst() == audioTrack)
                other->clearFromTracks();

        auto* device = getWaveDevice(*input);

        // When the channel layout already fits, or the input has no wave device to change, the
        // input object stays valid and can be assigned at once.
        if (device == nullptr || device->isStereoPair() == stereo)
            input->setTargetTrack(*audioTrack, 0, true);
        else
        {
            // Changing the pair replaces the device, so the assignment is posted with the
            // position. For a stereo track and a mono device at q = 3, it goes to position 2.
            device->setStereoPair(stereo);
            targetInputAt(q, stereo);
        }

        // Ends the search here, since the list may no longer match the devices.
        return;
    }
}

} // namespace Orvantis
