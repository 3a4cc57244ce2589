#pragma once

#include "UI/Timeline/TrackComponentBase.h"
#include "UI/Timeline/TrackEffectWindow.h"

namespace Orvantis
{

/** The strip at the left of a track row: icon, colour and name, and the controls for fold, solo,
    mute, record arm, volume, effects, mono or stereo mode and the input with its monitoring.
    It reads and writes the engine's track model and input assignment directly and keeps no
    copy of them. Message thread only. */
class TrackHeaderComponent : public TrackComponentBase
{
public:
    TrackHeaderComponent(EditViewState&, engine::Track::Ptr, const TrackEffectWindowFactory& = {});
    ~TrackHeaderComponent() override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    void resized() override;
    void valueTreeChanged() override {}
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;

    juce::Label& getNameLabel() { return nameLabel; }
    juce::DrawableButton& getSoloButton() { return soloButton; }
    juce::DrawableButton& getMuteButton() { return muteButton; }
    juce::DrawableButton& getArmButton() { return armButton; }
    juce::DrawableButton& getFoldButton() { return foldButton; }
    juce::Slider& getVolumeSlider() { return volumeSlider; }
    juce::TextButton& getEffectButton() { return effectButton; }
    juce::TextButton& getModeButton() { return modeButton; }
    juce::TextButton& getInputButton() { return inputButton; }
    juce::Label& getModeLabel() { return modeLabel; }
    TrackEffectWindow* getEffectWindow() const { return effectWindow.get(); }

    /** What a choice from the two popups does, as the menus' results. */
    void applyModeChoice(int result);
    void applyInputChoice(int result);

    static constexpr int monoItem = 1000, stereoItem = 1001, monitoringItem = 1000;

private:
    engine::AudioTrack* getAudioTrack() const;
    int getTrackPosition() const;
    bool isFolded() const { return track->hidden.get(); }
    void buildControls();
    void buildAudioTrackControls(const TrackEffectWindowFactory&);
    void toggleArm();
    void pressMute();
    void showEffectWindow();
    void showModeMenu();
    void showInputMenu();
    void refreshModeAndInput();
    void postRefresh();
    void reassignInputAfterModeChange(bool stereo, bool monitoring);
    juce::Array<engine::InputDeviceInstance*> getInputList() const;
    static bool isPhysicalWaveInput(const engine::InputDeviceInstance&);
    static engine::WaveInputDevice* getWaveDevice(engine::InputDeviceInstance&);
    void targetInputAt(int position, bool stereo);

    juce::ValueTree inputDevicesState;
    juce::DrawableImage trackIcon, miniTrackIcon;
    juce::Label nameLabel;
    juce::DrawableButton soloButton{"Solo", juce::DrawableButton::ImageFitted};
    juce::DrawableButton muteButton{"Mute", juce::DrawableButton::ImageFitted};
    juce::DrawableButton armButton{"Arn", juce::DrawableButton::ImageFitted};
    juce::Slider volumeSlider;
    juce::TextButton effectButton{"Effect@default"};
    juce::Label modeLabel;
    juce::TextButton modeButton{"MonoOrStereo@rectangle@light"};
    juce::TextButton inputButton{"Input@rectangle@light"};
    juce::DrawableButton foldButton{{}, juce::DrawableButton::ImageFitted};
    std::unique_ptr<TrackEffectWindow> effectWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackHeaderComponent)
};

} // namespace Orvantis
