#pragma once

#include "UI/Common/DialogService.h"

namespace Orvantis
{

/** The framed picture well of an MP4 export: a click opens a picture chooser, a JPEG or PNG file
    can be dropped on it, and it shows the picture (or "+" and "Picture" while there is none).
    Each newly shown picture's address goes to onImageChanged. */
class ImagePicker : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    explicit ImagePicker(DialogService& dialogs);
    ~ImagePicker() override;

    /** Shows the picture at `url`; an address that cannot be read or decoded changes nothing.
        onImageChanged is called only with sendNotificationSync. */
    void setImage(const juce::URL& url, juce::NotificationType notification);

    const juce::Image& getImage() const { return image; }

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    void resized() override {}

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    std::function<void(const juce::URL&)> onImageChanged;

private:
    DialogService& dialogs;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImagePicker)
};

} // namespace Orvantis
