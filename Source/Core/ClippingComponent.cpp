#include "Core/ClippingComponent.h"

namespace Orvantis
{

ClippingComponent::ClippingComponent(bool withoutTitleBar) : noTitleBar(withoutTitleBar)
{
    // The clip set in paint() has to reach the children, so the framework must not add its own.
    setPaintingIsUnclipped(true);
}

ClippingComponent::~ClippingComponent() { removeAllChildren(); }

void ClippingComponent::setContent(std::unique_ptr<juce::Component> newContent)
{
    if (content != nullptr)
        removeChildComponent(content.get());

    content = std::move(newContent);

    if (content == nullptr)
        return;

    addAndMakeVisible(*content);
    setSize(content->getWidth(), content->getHeight());
}

juce::Path ClippingComponent::getClipPath() const
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    juce::Path path;
    path.addRoundedRectangle(0.0f, 0.0f, width, height, CORNER_RADIUS);

    // Square top corners where the title bar sits on the content.
    if (!noTitleBar)
        path.addRectangle(0.0f, 0.0f, width, juce::jmin(height, CORNER_RADIUS));

    return path;
}

void ClippingComponent::paint(juce::Graphics& g) { g.reduceClipRegion(getClipPath(), juce::AffineTransform()); }

void ClippingComponent::resized()
{
    if (content != nullptr)
        content->setBounds(getLocalBounds());
}

void ClippingComponent::childBoundsChanged(juce::Component* child)
{
    if (child != nullptr && child == content.get())
        setSize(child->getWidth(), child->getHeight());
}

void ClippingComponent::childrenChanged()
{
    // The size only: moving the holder would leave it over the window's border whenever the
    // window's size does not change and so does not lay its content out again.
    if (auto* first = getChildComponent(0))
        setSize(first->getWidth(), first->getHeight());
}

} // namespace Orvantis
