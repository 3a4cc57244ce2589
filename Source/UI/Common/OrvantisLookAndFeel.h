#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The look-and-feel of every window: a scheme of 24 named colours mapped onto the framework's
    colour identifiers, the Noto typefaces of the asset folder, the font of each kind of widget,
    and the drawing of the widgets.

    Widgets choose variants through style tags in their component names ("btnExecute@default",
    "Input@rectangle@light") and through component properties ("overColor", "downColor",
    "fontSize", "focusedBackgroundColor", colours as 32-bit ARGB integers). The start-up makes
    it the desktop's default before any window exists; it never changes after construction.
    Message thread only.
*/
class OrvantisLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** 24 ARGB colours by slot, and a name. */
    class ColourScheme
    {
    public:
        enum UIColour
        {
            windowBackground,
            widgetBackground,
            outline,
            defaultText,
            defaultFill,
            highlightedText,
            highlightedFill,
            menuBackground,
            menuText,
            titleBarBackground,
            buttonBackground,
            buttonOnBackground,
            buttonText,
            buttonOnText,
            buttonOutline,
            buttonOverBackground,
            buttonDownBackground,
            comboBoxBackground,
            sliderBackground,
            sliderThumb,
            sliderTrack,
            scrollBarThumb,
            scrollBarTrack,
            listBackground,
            numColours
        };

        /** All colours transparent black, named "Blank name". */
        ColourScheme();
        ColourScheme(juce::String name, const std::array<juce::uint32, numColours>& argb);

        const juce::String& getName() const { return name; }
        juce::Colour getUIColour(UIColour slot) const;
        void setUIColour(UIColour slot, juce::Colour colour);

    private:
        juce::String name;
        std::array<juce::Colour, numColours> colours;
    };

    using UIColour = ColourScheme::UIColour;

    /** Builds the scheme and the colour table and loads the six Noto typefaces; missing font
        files leave their typefaces empty and the framework's fonts in use. */
    OrvantisLookAndFeel();

    /** The scheme "Main Colour". */
    static ColourScheme getMainColourScheme();

    const ColourScheme& getCurrentColourScheme() const { return currentScheme; }
    const juce::Array<ColourScheme>& getColourSchemes() const { return colourSchemes; }
    juce::Colour getSchemeColour(UIColour slot) const { return currentScheme.getUIColour(slot); }

    //==============================================================================
    // Style tags and component properties.
    static constexpr const char* RECTANGLE_TAG = "@rectangle";
    static constexpr const char* DEFAULT_TAG = "@default";
    static constexpr const char* LIGHT_TAG = "@light";
    static constexpr const char* TRANSPARENT_TAG = "@transparent";

    static const juce::Identifier overColorProperty;
    static const juce::Identifier downColorProperty;
    static const juce::Identifier fontSizeProperty;
    static const juce::Identifier focusedBackgroundColorProperty;

    /** Whether the component's name carries `tag` (case-sensitive, anywhere in the name). */
    static bool hasStyleTag(const juce::Component& component, const char* tag);

    /** A colour property, or nothing when the component does not have it. A value that holds no
        number reads as transparent black. */
    static std::optional<juce::Colour> getColourProperty(const juce::Component& component,
                                                         const juce::Identifier& property);
    static void setColourProperty(juce::Component& component, const juce::Identifier& property, juce::Colour colour);

    //==============================================================================
    // Typefaces, each empty when its font file is missing.
    juce::Typeface::Ptr defaultTypeface;
    juce::Typeface::Ptr cjkRegularTypeface;
    juce::Typeface::Ptr cjkMediumTypeface;
    juce::Typeface::Ptr cjkBoldTypeface;
    juce::Typeface::Ptr regularTypeface;
    juce::Typeface::Ptr mediumTypeface;
    juce::Typeface::Ptr boldTypeface;

    /** A font for `text` on `face`: the Latin faces lack Japanese glyphs, so text holding any
        is given the CJK face of the same weight. An empty face gives the default font. */
    juce::Font getFontForText(const juce::Typeface::Ptr& face, float height, const juce::String& text) const;

    /** Bold fonts that name the default face get the CJK bold face; the regular face alone
        would draw them regular. */
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font&) override;

    //==============================================================================
    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    juce::Font getTabButtonFont(juce::TabBarButton&, float depth) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    juce::Font getPopupMenuFont() override;
    juce::Font getMenuBarFont(juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override;
    juce::Font getLabelFont(juce::Label&) override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted,
                              bool down) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    int getTextButtonWidthToFitText(juce::TextButton&, int buttonHeight) override;

    juce::Path getTickShape(float height) override;
    void drawTickBox(juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool enabled,
                     bool highlighted, bool down) override;
    void drawToggleButton(juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void changeToggleButtonWidthToFitText(juce::ToggleButton&) override;
    void drawDrawableButton(juce::Graphics&, juce::DrawableButton&, bool highlighted, bool down) override;
    void fillTextEditorBackground(juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline(juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawComboBox(juce::Graphics&, int width, int height, bool buttonDown, int buttonX, int buttonY, int buttonW,
                      int buttonH, juce::ComboBox&) override;
    void positionComboBoxText(juce::ComboBox&, juce::Label&) override;
    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius(juce::Slider&) override;
    juce::Label* createSliderTextBox(juce::Slider&) override;

    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message,
                                         const juce::String& button1, const juce::String& button2,
                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                         int numberOfButtons, juce::Component* associatedComponent) override;
    void drawAlertBox(juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                      juce::TextLayout&) override;
    juce::Array<int> getWidthsForTextButtons(juce::AlertWindow&, const juce::Array<juce::TextButton*>&) override;
    int getAlertWindowButtonHeight() override { return ALERT_BUTTON_HEIGHT; }

    static constexpr int ALERT_BUTTON_HEIGHT = 36;
    static constexpr int ALERT_BUTTON_MIN_WIDTH = 100;

    void fillResizableWindowBackground(juce::Graphics&, int w, int h, const juce::BorderSize<int>&,
                                       juce::ResizableWindow&) override;
    void drawResizableFrame(juce::Graphics&, int, int, const juce::BorderSize<int>&) override {}
    void drawDocumentWindowTitleBar(juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;
    void positionDocumentWindowButtons(juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                       int titleBarH, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                       juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;

    void drawPopupMenuItem(juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    /** The pieces of a menu row that the burger menu draws alike: the sub-menu arrow, pointing
        right with its left edge at `x`, and the shortcut text at the right of `area`. */
    static void drawSubMenuArrow(juce::Graphics&, float x, float centreY, float arrowHeight);
    static void drawShortcutText(juce::Graphics&, const juce::Font& itemFont, const juce::String& shortcutKeyText,
                                 juce::Rectangle<int> area);

    void drawScrollbar(juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                       int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    int getDefaultScrollbarWidth() override { return 8; }
    void drawTreeviewPlusMinusBox(juce::Graphics&, const juce::Rectangle<float>& area, juce::Colour backgroundColour,
                                  bool isOpen, bool isMouseOver) override;

    // Tab buttons, their text and shape and the overflow button are the framework's own; shallow
    // bars (below 50) leave a gap of 15 between tabs.
    int getTabButtonOverlap(int tabDepth) override { return tabDepth < 50 ? -15 : 0; }
    void drawTabbedButtonBarBackground(juce::TabbedButtonBar&, juce::Graphics&) override {}
    void drawTabAreaBehindFrontButton(juce::TabbedButtonBar&, juce::Graphics&, int, int) override {}

    void drawBubble(juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                    const juce::Rectangle<float>& body) override;
    void drawCallOutBoxBackground(juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                  juce::Image& cachedImage) override;

    /** A combo box at least this high with a name shows the name as a caption. */
    static constexpr int COMBO_BOX_CAPTION_MIN_HEIGHT = 42;

private:
    enum class WidgetKind
    {
        menuBar,
        popupMenu,
        label,
        textButton,
        alertWindow,
        comboBox,
        numKinds
    };

    void storeColourIdentifiers();
    void fillOpaqueCardWindow(juce::Graphics&, int w, juce::DocumentWindow&);
    void loadTypefaces();
    juce::Font makeWidgetFont(WidgetKind kind, float height, bool bold) const;
    float getFontScale(WidgetKind kind) const { return fontScales[(size_t) kind]; }
    juce::Colour getTextButtonBackgroundFill(const juce::Button&, juce::Colour backgroundColour, bool highlighted,
                                             bool down) const;

    std::array<juce::Typeface::Ptr, (size_t) WidgetKind::numKinds> widgetTypefaces;
    std::array<float, (size_t) WidgetKind::comboBox> fontScales;
    ColourScheme currentScheme;
    juce::Array<ColourScheme> colourSchemes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvantisLookAndFeel)
};

} // namespace Orvantis
