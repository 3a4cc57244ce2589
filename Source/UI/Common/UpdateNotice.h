#pragma once

#include "Core/UpdateInformation.h"
#include "UI/Common/DialogService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Orvantis
{

/** The notices that the update information brings at start-up: first the published message, then,
    when a newer version is out, the version notice with "Update Now". Each carries "Don't show the
    same message again", which stores a hash of the message, or the version number, in the settings
    so that the same notice stays away in later runs.

    An empty message is no notice, and "Update Now" opens only an http or https download address.
    A notice still up when this object goes is answered by nobody: its callback finds it gone.
    Message thread only.
*/
class UpdateNotice
{
public:
    /** The settings hold the two hashes; the look-and-feel makes the alert windows. */
    UpdateNotice(juce::PropertiesFile& settings, juce::LookAndFeel&, DialogService&);
    ~UpdateNotice();

    /** Shows the message notice when it is due, then calls `next` once it has been dismissed, or
        at once when nothing was due. */
    void showMessageAlertIfNeed(const UpdateInformation&, std::function<void()> next);

    /** Shows the version notice when it is due; `next` runs only when nothing was due. */
    void showUpdateAlertIfNeed(const UpdateInformation&, std::function<void()> next);

    /** Not empty and not the one the user chose not to see again. */
    bool isMessageDue(const UpdateInformation&) const;

    /** Newer than the running version and not the one the user chose not to hear of again. */
    bool isVersionDue(const UpdateInformation&) const;

    /** The MD5 of the text's code points, each fed as a 32-bit little-endian integer, in 32
        lower-case hexadecimal digits. */
    static juce::String hashMessage(const juce::String&);

    static constexpr const char* MESSAGE_HASH_KEY = "UpdateInformation_MessageHash";
    static constexpr const char* VERSION_HASH_KEY = "UpdateInformation_VersionHash";

private:
    enum Choice
    {
        UPDATE_LATER = 0,
        UPDATE_NOW = 1
    };

    using Answered = std::function<void(int result, bool dontShowAgain)>;
    void showNotice(const juce::String& title, const juce::String& message, const juce::StringArray& buttons, Answered);
    void openDownload(const juce::String& address);

    juce::PropertiesFile& settings;
    juce::LookAndFeel& lookAndFeel;
    DialogService& dialogs;

    JUCE_DECLARE_WEAK_REFERENCEABLE(UpdateNotice)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdateNotice)
};

} // namespace Orvantis
