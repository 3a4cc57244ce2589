#include "Core/Application.h"

namespace Orvantis
{

const juce::String Application::getApplicationName() { return juce::translate(HALDEN_APPLICATION_NAME); }

const juce::String Application::getApplicationVersion() { return HALDEN_APPLICATION_VERSION; }

void Application::initialise(const juce::String&)
{
    mainWindow = std::make_unique<juce::DocumentWindow>(getApplicationName(), juce::Colours::darkgrey,
                                                        juce::DocumentWindow::allButtons);
    mainWindow->setUsingNativeTitleBar(true);
    mainWindow->centreWithSize(1280, 800);
    mainWindow->setVisible(true);
}

void Application::shutdown() { mainWindow = nullptr; }

void Application::systemRequestedQuit() { quit(); }

} // namespace Orvantis
