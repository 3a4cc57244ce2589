/*
 * Decides which start-up notices are due by comparing the update information with what the
 * settings remember, and shows them as modal alerts that answer later through a callback. Both
 * public show methods return at once: they either run the continuation directly or hand an answer
 * handler to a shared routine that builds the window. Ticking the check box stores the hash or
 * version number that the next due check compares against.
 */
#include "UI/Common/UpdateNotice.h"

#include "Core/HttpThread.h"
#include "UI/Common/DontShowAgainComponent.h"

#include <juce_cryptography/juce_cryptography.h>

namespace Orvantis
{

UpdateNotice::UpdateNotice(juce::PropertiesFile& settingsFile, juce::LookAndFeel& lf, DialogService& dialogService)
    : settings(settingsFile), lookAndFeel(lf), dialogs(dialogService)
{
}

UpdateNotice::~UpdateNotice() = default;

juce::String UpdateNotice::hashMessage(const juce::String& text)
{
    // Four bytes go in per character, so "A" is hashed as 41 00 00 00. A change to this encoding
    // would make stored hashes stop matching, and dismissed messages would show again.
    juce::MemoryOutputStream codePoints;
    for (auto character : text)
        codePoints.writeInt((int) character); // little-endian

    return juce::MD5(codePoints.getData(), codePoints.getDataSize()).toHexString();
}

bool UpdateNotice::isMessageDue(const UpdateInformation& info) const
{
    // An alert without text tells the user nothing.
    return info.message.isNotEmpty() && hashMessage(info.message) != settings.getValue(MESSAGE_HASH_KEY);
}

bool UpdateNotice::isVersionDue(const UpdateInformation& info) const
{
    // With version 10 running and 12 published the notice is due; once 12 has been stored it stays
    // quiet, until 13 is published and differs from the stored number.
    return info.currentVersionNumber < info.latestVersionNumber &&
           info.latestVersionNumber != settings.getIntValue(VERSION_HASH_KEY);
}

void UpdateNotice::showMessageAlertIfNeed(const UpdateInformation& info, std::function<void()> next)
{
    if (!isMessageDue(info))
    {
        if (next)
            next();
        return;
    }

    // Hashed now, so that the callback captures the short hash and needs no reference to info,
    // which may be gone by the time the user answers.
    const auto hash = hashMessage(info.message);
    showNotice({}, info.message, {"OK"},
               [this, hash, next](int, bool dontShowAgain)
               {
                   if (dontShowAgain)
                   {
                       settings.setValue(MESSAGE_HASH_KEY, hash);
                       // Written to disk at once, so the choice does not depend on a later save.
                       settings.save();
                   }

                   if (next)
                       next();
               });
}

void UpdateNotice::showUpdateAlertIfNeed(const UpdateInformation& info, std::function<void()> next)
{
    if (!isVersionDue(info))
    {
        if (next)
            next();
        return;
    }

    const auto message = juce::translate("Current Version") + ": " + info.currentVersion + "\n" +
                         juce::translate("New Version") + ": " + info.latestVersion;

    showNotice(juce::translate("The latest version of the Halden has been released."), message,
               {juce::translate("Update Now"), juce::translate("Update Later")},
               [this, info](int result, bool dontShowAgain)
               {
                   // The tick counts whichever button was pressed, so choosing the download can
                   // silence this version too.
                   if (dontShowAgain)
                   {
                       settings.setValue(VERSION_HASH_KEY, info.latestVersionNumber);
                       settings.save();
                   }

                   // The first button has to answer 1 to match UPDATE_NOW; any other result just
                   // closes the notice.
                   if (result == UPDATE_NOW)
                       openDownload(info.downloadUrl);
               });
}

void UpdateNotice::openDownload(const juce::String& address)
{
    // The address comes from a server: only a web page may be opened from it.
    if (!HttpThread::isWebAddress(address))
        return;

    dialogs.openWebAddress(juce::URL(address));
}

void UpdateNotice::showNotice(const juce::String& title, const juce::String& message, const juce::StringArray& buttons,
                              Answered answered)
{
    // With a single button, buttons[1] is out of range, for which StringArray returns an empty
    // string.
    std::shared_ptr<juce::AlertWindow> alert(lookAndFeel.createAlertWindow(
        title, message, buttons[0], buttons[1], {}, juce::MessageBoxIconType::InfoIcon, buttons.size(), nullptr));

    auto dontShowAgain = std::make_shared<DontShowAgainComponent>();
    dontShowAgain->setBounds(60, 0, (int) (0.8 * alert->getWidth()), 40);
    // The alert does not take ownership of a custom component, so the callback below has to keep
    // the check box alive along with the window.
    alert->addCustomComponent(dontShowAgain.get());

    juce::WeakReference<UpdateNotice> weakThis(this);
    // The final false stops JUCE from deleting the window on dismissal, since the shared pointer
    // captured by the callback owns it.
    alert->enterModalState(true,
                           juce::ModalCallbackFunction::create(
                               [weakThis, alert, dontShowAgain, answered](int result) mutable
                               {
                                   // Read before the check box is released below.
                                   const auto ticked = dontShowAgain->isTicked();

                                   // The window first, then the check box it shows.
                                   alert.reset();
                                   dontShowAgain.reset();

                                   // The handlers passed in capture a raw this, so they may run
                                   // only while the notice object still exists.
                                   if (weakThis != nullptr)
                                       answered(result, ticked);
                               }),
                           false);
}

} // namespace Orvantis
