// The framework alone, for the rest benchmark's floor: one window on the display and, with
// --device, the default audio device opened as the program opens it (every input it offers, two
// outputs, 48 kHz, 2048 frames) with a callback that only writes silence. What this costs at rest
// is what no code of ours can take away.

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

class SilentCallback : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs, int numOutputs,
                                          int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::clear(outputs[channel], numSamples);
    }

    void audioDeviceAboutToStart(juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
};

class RestingWindow : public juce::DocumentWindow
{
public:
    RestingWindow() : juce::DocumentWindow("Framework at rest", juce::Colours::darkgrey, allButtons)
    {
        setUsingNativeTitleBar(true);
        setContentOwned(new juce::Component(), false);
        centreWithSize(1280, 800);
        setVisible(true);
    }

    void closeButtonPressed() override { juce::JUCEApplication::quit(); }
};

class FrameworkAtRest : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Framework at rest"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override
    {
        window = std::make_unique<RestingWindow>();
        if (commandLine.contains("--device"))
            openDevice();
    }

    void shutdown() override
    {
        devices.removeAudioCallback(&callback);
        devices.closeAudioDevice();
        window = nullptr;
    }

private:
    void openDevice()
    {
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.sampleRate = 48000.0;
        setup.bufferSize = 2048;
        const auto error = devices.initialise(256, 2, nullptr, false, {}, &setup);
        if (error.isNotEmpty())
            std::cerr << error << std::endl;
        devices.addAudioCallback(&callback);
    }

    std::unique_ptr<RestingWindow> window;
    juce::AudioDeviceManager devices;
    SilentCallback callback;
};

} // namespace

START_JUCE_APPLICATION(FrameworkAtRest)
