#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The application object: root of ownership and of the start-up and shut-down sequence. */
class Application : public juce::JUCEApplication
{
public:
    Application() = default;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return false; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override;

private:
    std::unique_ptr<juce::DocumentWindow> mainWindow;
};

} // namespace Orvantis
