/*
 * Paints the showing desktop windows into one picture and writes it as a numbered PNG in the
 * road's folder. take() paints and hands over to save(), which also accepts pictures from
 * elsewhere, so both share one counter.
 */
#include "Support/RoadScreens.h"

#include <gtest/gtest.h>

namespace halden::test
{

// Deletes the whole folder, so a second object for the same road would remove the first one's
// shots.
RoadScreens::RoadScreens(const juce::String& road) : folder(juce::File(HALDEN_SCREENS_DIR).getChildFile(road))
{
    folder.deleteRecursively();
    folder.createDirectory();
}

juce::File RoadScreens::take(const juce::String& step)
{
    return save(paintDesktop(), step);
}

juce::File RoadScreens::save(const juce::Image& picture, const juce::String& step)
{
    // Numbers start at 01, and the padding keeps names in shot order up to 99.
    const auto file = folder.getChildFile(juce::String(++taken).paddedLeft('0', 2) + "-" +
                                          juce::File::createLegalFileName(step) + ".png");
    juce::FileOutputStream stream(file);
    EXPECT_TRUE(stream.openedOk() && juce::PNGImageFormat().writeImageToStream(picture, stream))
        << file.getFullPathName();
    return file;
}

juce::Image RoadScreens::paintDesktop()
{
    auto& desktop = juce::Desktop::getInstance();
    // An empty rectangle adds nothing to a union, so the area need not include the screen's
    // origin; drawing subtracts its top left corner.
    juce::Rectangle<int> area;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i); window->isShowing())
            area = area.getUnion(window->getScreenBounds());

    // At least one pixel each way, so there is a valid image to paint on when no window is
    // showing.
    juce::Image image(juce::Image::ARGB, juce::jmax(1, area.getWidth()), juce::jmax(1, area.getHeight()), true);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::darkgrey);

    // The desktop lists its windows back to front.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i); window->isShowing())
            g.drawImageAt(window->createComponentSnapshot(window->getLocalBounds()), window->getScreenX() - area.getX(),
                          window->getScreenY() - area.getY());
    return image;
}

} // namespace halden::test
