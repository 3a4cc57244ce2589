/*
 * Lets the user pick one picture by click or by drop and draws it in a frame. Both ways end in
 * setImage with a synchronous notification, which decodes the file, keeps the picture and then
 * passes its address to onImageChanged. An owner that merely shows a stored address calls setImage
 * without a notification, so nothing is reported back to it.
 */
#include "UI/Export/ImagePicker.h"
#include "UI/Common/PictureChooser.h"

namespace Orvantis
{

namespace
{
const juce::Colour frameColour(0xFFABABAB);
}

ImagePicker::ImagePicker(DialogService& dialogService) : dialogs(dialogService) {}

ImagePicker::~ImagePicker() = default;

void ImagePicker::setImage(const juce::URL& url, juce::NotificationType notification)
{
    const auto notify = [&]
    {
        if (notification == juce::sendNotificationSync && onImageChanged)
            onImageChanged(url);
    };

    // An empty address clears the picture. When there was none, nothing is notified or repainted.
    if (url.isEmpty())
    {
        if (image.isValid())
        {
            image = {};
            notify();
            repaint();
        }
        return;
    }

    auto stream = url.createInputStream(juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress));
    if (stream == nullptr)
        return;
    // The result goes into a local first, so the picture already shown survives a file that is not
    // an image.
    const auto decoded = juce::ImageFileFormat::loadFrom(*stream);
    if (!decoded.isValid())
        return;

    // Stored before the callback runs, so a handler that calls getImage() gets the new picture.
    image = decoded;
    notify();
    repaint();
}

void ImagePicker::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown() || event.mods.isAnyModifierKeyDown())
        return;

    // The chooser lives until its callback has run.
    auto chooser = std::make_shared<PictureChooser>(juce::translate("Select Image File"),
                                                    juce::File::getSpecialLocation(juce::File::userHomeDirectory),
                                                    "*.jpg;*.png", this, dialogs);
    chooser->showDialog(
        [chooser, safeThis = juce::Component::SafePointer<ImagePicker>(this)](const PictureChooser&)
        {
            const auto chosen = chooser->getURLResult();
            // The picker may have been deleted while the chooser was open, and an empty result
            // must not reach setImage, where it would clear the picture.
            if (safeThis != nullptr && !chosen.isEmpty())
                safeThis->setImage(chosen, juce::sendNotificationSync);
        });
}

bool ImagePicker::isInterestedInFileDrag(const juce::StringArray& files)
{
    if (files.size() != 1)
        return false;
    const auto extension = juce::File(files[0]).getFileExtension();
    return extension == ".jpg" || extension == ".png";
}

void ImagePicker::filesDropped(const juce::StringArray& files, int, int)
{
    // The drop target is asked first, but a drop may still bring what it refused.
    if (isInterestedInFileDrag(files))
        setImage(juce::URL(juce::File(files[0])), juce::sendNotificationSync);
}

void ImagePicker::paint(juce::Graphics& g)
{
    const auto width = (float) getWidth(), height = (float) getHeight();
    g.setColour(frameColour);
    g.drawRect(getLocalBounds().toFloat(), 1.0f);

    if (image.isValid())
    {
        const auto w = (float) image.getWidth(), h = (float) image.getHeight();
        // The smaller ratio fits the whole picture and keeps its proportions: 200 x 100 in a well
        // of 100 x 100 gives k = 0.5, so it is drawn 100 x 50 and moved down by 25.
        const auto k = juce::jmin(width / w, height / h);
        g.drawImageTransformed(
            image, juce::AffineTransform::scale(k).translated((width - k * w) / 2.0f, (height - k * h) / 2.0f));
        return;
    }

    // The measures are for a well 121 wide; at 242, s is 2 and the arms of the plus are 34.6 long.
    const auto s = width / 121.0f;
    g.drawLine(61.15f * s, 20.5f * s, 61.16f * s, 37.8f * s, 1.0f);
    g.drawLine(52.5f * s, 29.15f * s, 69.8f * s, 29.15f * s, 1.0f);
    g.setFont(juce::Font(juce::jlimit(0.1f, 10000.0f, 19.0f * s)));
    const auto left = std::floor(36.0f * s), top = std::floor(38.0f * s);
    g.drawFittedText(
        juce::translate("Picture"),
        juce::Rectangle<float>(left, top, std::ceil(86.0f * s) - left, std::ceil(57.0f * s) - top).toNearestInt(),
        juce::Justification::centred, 1, 1.0f);
}

} // namespace Orvantis
