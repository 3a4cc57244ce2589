#pragma once

#include "UI/Common/DialogService.h"

/** Lets the user pick one picture file through the dialog service, then calls back.

    The owner keeps the chooser (shared ownership) until its callback has run; a chooser
    destroyed before the user has finished calls nothing. A cancel leaves an empty result.
    Message thread only.
*/
class PictureChooser
{
public:
    PictureChooser(const juce::String& title, const juce::File& initialFileOrDirectory,
                   const juce::String& filePatternsAllowed, juce::Component* parentComponent,
                   Orvantis::DialogService& dialogs);
    ~PictureChooser();

    /** Shows the chooser; `callback` runs on the message thread once the user has chosen or
        cancelled. */
    void showDialog(std::function<void(const PictureChooser&)> callback);

    /** The first chosen file's URL; empty when nothing was chosen. */
    juce::URL getURLResult() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PictureChooser)
};
