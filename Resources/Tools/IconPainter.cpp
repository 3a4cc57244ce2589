/*
 * Paints one catalogue picture at a time: the file name yields a glyph, a surface and a button
 * state, and the surface decides how these become pixels. IconPainter::paint splits the path,
 * looks the base name up in the LOOKS table, creates the image and hands everything to a Painting,
 * which switches on the surface. Glyph functions describe shapes on a 24 x 24 grid and draw
 * through a Canvas, which scales them into a pixel box and supplies the ink, so one glyph serves
 * several sizes and colours. The painter itself holds just the bold typeface, used for letters and
 * digits.
 */
#include "IconPainter.h"

namespace Orvantis
{
namespace
{
//==============================================================================
// One palette for the whole set, taken from the look-and-feel's colours.
namespace Palette
{
// Values are written alpha first, so the leading ff makes each colour opaque. LOOKS repeats some
// of them as plain numbers, and a change here does not reach those rows.
const juce::Colour INK{0xff5c5c5c};
const juce::Colour INK_STRONG{0xff3a3a3a};
const juce::Colour WHITE{0xffffffff};
const juce::Colour ACCENT{0xff0071bc};
const juce::Colour ACCENT_BRIGHT{0xff1f8bd6};
const juce::Colour ACCENT_DARK{0xff155681};
const juce::Colour NAVY{0xff044a78};
const juce::Colour RECORD{0xfff03030};
const juce::Colour SOLO{0xfff0c030};
const juce::Colour TILE_FILL{0xfff7f7f7};
const juce::Colour TILE_OUTLINE{0xffb8b8b8};
const juce::Colour PRESSED{0xffd9d9d9};
const juce::Colour PANEL{0xffebebeb};
} // namespace Palette

// Packs two facts into one value: what the mouse does (nothing, over, down) and whether a toggle
// is switched on. The three functions below take them apart again.
enum class ButtonState
{
    normal,
    over,
    down,
    on,
    overOn,
    downOn
};

bool isOn(ButtonState state)
{
    return state == ButtonState::on || state == ButtonState::overOn || state == ButtonState::downOn;
}

// False for the pressed states, so code that wants to react to hovering and pressing alike has to
// ask isDown as well, as roundButton does.
bool isOver(ButtonState state)
{
    return state == ButtonState::over || state == ButtonState::overOn;
}
bool isDown(ButtonState state)
{
    return state == ButtonState::down || state == ButtonState::downOn;
}

struct NameParts
{
    juce::String base;
    ButtonState state = ButtonState::normal;
};

// "Icons/Track_Mute_OverOn.png" -> base "Track_Mute", state overOn; a name without a state
// suffix is its own base in the normal state.
NameParts splitName(const juce::String& path)
{
    // The suffix is compared as a whole and with its case, so "On" does not match "NormalOn" and
    // the order of the rows does not matter. "Orver" and "OrverOn" are accepted as further
    // spellings of the over states.
    static const std::pair<const char*, ButtonState> suffixes[] = {
        {"Normal", ButtonState::normal}, {"Over", ButtonState::over},      {"Orver", ButtonState::over},
        {"Down", ButtonState::down},     {"On", ButtonState::on},          {"NormalOn", ButtonState::on},
        {"OverOn", ButtonState::overOn}, {"OrverOn", ButtonState::overOn}, {"DownOn", ButtonState::downOn},
    };

    // Drops folder and extension: "Icons/Track_Mute_OverOn.png" becomes "Track_Mute_OverOn", whose
    // part after the last underscore is "OverOn". When a separator is absent, these calls return
    // the whole string, so a bare name passes through unharmed.
    const auto name = path.fromLastOccurrenceOf("/", false, false).upToLastOccurrenceOf(".", false, false);
    const auto suffix = name.fromLastOccurrenceOf("_", false, false);

    // "Common_Delete" ends in "Delete", which matches no row, so it falls through and keeps its
    // full name as the base.
    for (const auto& [text, state] : suffixes)
        if (suffix == text)
            return {name.upToLastOccurrenceOf("_", false, false), state};

    return {name, ButtonState::normal};
}

//==============================================================================
/** Draws glyph geometry given on a 24 x 24 unit grid into a pixel box. */
struct Canvas
{
    // Held by reference, so a Canvas must not outlive the graphics context it draws to; it is
    // built for one drawing call.
    juce::Graphics& g;
    // Has to be square, because the scale is taken from the width alone. The callers get it from
    // centredSquare.
    juce::Rectangle<float> box;
    juce::Colour ink;
    juce::Typeface::Ptr bold;

    // Pixels per grid unit. A header button 70 pixels wide gives its glyph a box of 35, so one
    // unit is about 1.46 pixels and a stroke of width 2 comes out about 2.9 pixels thick.
    float unit() const { return box.getWidth() / 24.0f; }
    // Scales first and moves second, so the grid's origin lands on the top left corner of the box;
    // in the other order the offset would be scaled too. With a 35 pixel box at (17.5, 17.5), grid
    // point (12, 12) lands on (35, 35), the centre of a 70 pixel image.
    juce::AffineTransform toPixels() const
    {
        return juce::AffineTransform::scale(unit()).translated(box.getPosition());
    }

    // The path is a copy, because it is transformed in place. It is stroked after the move to
    // pixels, so the width has to be multiplied by the unit separately.
    void stroke(juce::Path path, float width = 2.0f) const
    {
        path.applyTransform(toPixels());
        g.setColour(ink);
        g.strokePath(path, {width * unit(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
    }

    void dashed(juce::Path path, float width = 1.6f) const
    {
        path.applyTransform(toPixels());
        // Lengths of dash and gap in turn, in pixels because the path has already been
        // transformed. The 2 passed below is the number of entries in this array.
        const float dashes[] = {2.4f * unit(), 2.0f * unit()};
        juce::Path dashedPath;
        juce::PathStrokeType(width * unit(), juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createDashedStroke(dashedPath, path, dashes, 2);
        // The dashed stroke is delivered as the outline of its dashes, so it is filled here and
        // not stroked a second time.
        g.setColour(ink);
        g.fillPath(dashedPath);
    }

    void fill(juce::Path path) const
    {
        path.applyTransform(toPixels());
        g.setColour(ink);
        g.fillPath(path);
    }

    // Filled with softened corners, the way a line icon's solid shapes look.
    void fillRounded(juce::Path path, float cornerWidth = 1.2f) const
    {
        fill(path);
        // Half of the stroke lies outside the path, so the shape grows by half the corner width on
        // each side: 0.6 units for the default 1.2. Points near the grid's edge need that much
        // room.
        stroke(path, cornerWidth);
    }

    // Area and height are in grid units like the paths. The final false keeps dots from replacing
    // text that is too wide for the area.
    void text(const juce::String& text, juce::Rectangle<float> area, float height) const
    {
        g.setColour(ink);
        g.setFont(juce::Font(bold).withHeight(height * unit()));
        g.drawText(text, area.transformedBy(toPixels()), juce::Justification::centred, false);
    }
};

using Glyph = void (*)(const Canvas&);

//==============================================================================
// Shape helpers on the unit grid.
juce::Path line(float x1, float y1, float x2, float y2)
{
    juce::Path p;
    p.startNewSubPath(x1, y1);
    p.lineTo(x2, y2);
    return p;
}

// The first point opens the sub-path and the others extend it. Closing adds the edge back to the
// first point, which gives a stroke a proper joint there instead of two loose ends.
juce::Path polyline(std::initializer_list<juce::Point<float>> points, bool closed = false)
{
    juce::Path p;
    auto first = true;
    for (auto point : points)
    {
        if (first)
            p.startNewSubPath(point);
        else
            p.lineTo(point);
        first = false;
    }
    if (closed)
        p.closeSubPath();
    return p;
}

juce::Path roundedRect(float x, float y, float w, float h, float corner)
{
    juce::Path p;
    p.addRoundedRectangle(x, y, w, h, corner);
    return p;
}

juce::Path circle(float cx, float cy, float radius)
{
    juce::Path p;
    p.addEllipse(cx - radius, cy - radius, radius * 2.0f, radius * 2.0f);
    return p;
}

// Angles run clockwise from twelve o'clock, so half pi points right and pi points down. The last
// argument starts the arc as a sub-path of its own, so no line is drawn to its beginning.
juce::Path arc(float cx, float cy, float radius, float fromRadians, float toRadians)
{
    juce::Path p;
    p.addCentredArc(cx, cy, radius, radius, 0.0f, fromRadians, toRadians, true);
    return p;
}

// Maps x to 24 - x, a flip about the grid's vertical centre line: a tip at x = 8 moves to x = 16.
// The left and right versions of a glyph therefore share one set of coordinates.
juce::Path mirrored(juce::Path p)
{
    p.applyTransform(juce::AffineTransform::scale(-1.0f, 1.0f).translated(24.0f, 0.0f));
    return p;
}

//==============================================================================
// Transport and header glyphs.
void menuGlyph(const Canvas& c)
{
    for (auto y : {6.5f, 12.0f, 17.5f})
        c.stroke(line(4.5f, y, 19.5f, y), 2.2f);
}

// The bounding box runs from x = 8 to 19 and sits right of centre, but the triangle's centre of
// gravity is at x = 11.7, close to the middle of the grid.
juce::Path playTriangle()
{
    return polyline({{8.0f, 5.0f}, {19.0f, 12.0f}, {8.0f, 19.0f}}, true);
}

void playGlyph(const Canvas& c)
{
    c.fillRounded(playTriangle(), 1.6f);
}
void stopGlyph(const Canvas& c)
{
    c.fill(roundedRect(6.5f, 6.5f, 11.0f, 11.0f, 1.6f));
}

void pauseGlyph(const Canvas& c)
{
    c.fill(roundedRect(6.5f, 5.5f, 4.0f, 13.0f, 1.2f));
    c.fill(roundedRect(13.5f, 5.5f, 4.0f, 13.0f, 1.2f));
}

// Bar and triangle go into one path, so that skipForwardGlyph can mirror both in a single step.
juce::Path skipBackPath()
{
    auto p = roundedRect(5.0f, 6.0f, 2.6f, 12.0f, 0.8f);
    p.addPath(polyline({{18.5f, 6.0f}, {9.5f, 12.0f}, {18.5f, 18.0f}}, true));
    return p;
}

void skipBackGlyph(const Canvas& c)
{
    c.fillRounded(skipBackPath());
}
void skipForwardGlyph(const Canvas& c)
{
    c.fillRounded(mirrored(skipBackPath()));
}
void recordGlyph(const Canvas& c)
{
    c.fill(circle(12.0f, 12.0f, 6.5f));
}

void statusGlyph(const Canvas& c)
{
    // The mixer seen from above: body, three knobs and two faders.
    c.stroke(roundedRect(3.0f, 6.0f, 18.0f, 12.5f, 2.5f), 1.8f);
    for (auto x : {7.5f, 12.0f, 16.5f})
        c.fill(circle(x, 10.0f, 1.5f));
    c.stroke(line(7.5f, 14.8f, 10.5f, 14.8f), 1.6f);
    c.stroke(line(13.5f, 14.8f, 16.5f, 14.8f), 1.6f);
}

void timeStretchGlyph(const Canvas& c)
{
    c.stroke(roundedRect(6.5f, 4.0f, 11.0f, 9.0f, 1.5f), 1.8f);
    // Each pair is a position and a half height measured from y = 8.5, the middle of the frame
    // above: the first bar runs from 6.5 to 10.5.
    for (auto [x, h] : {std::pair{9.5f, 2.0f}, {12.0f, 3.2f}, {14.5f, 1.6f}})
        c.stroke(line(x, 8.5f - h, x, 8.5f + h), 1.4f);
    c.stroke(line(3.0f, 18.0f, 21.0f, 18.0f), 1.8f);
    c.stroke(polyline({{6.0f, 15.0f}, {3.0f, 18.0f}, {6.0f, 21.0f}}), 1.8f);
    c.stroke(polyline({{18.0f, 15.0f}, {21.0f, 18.0f}, {18.0f, 21.0f}}), 1.8f);
}

// A four-pointed star: the eight corners alternate between tips at the full radius and inner
// corners offset by the waist on both axes. At a factor of 0.5 the inner corners would lie on the
// straight lines between the tips and give a plain diamond; 0.28 pulls the sides inwards. For
// radius 4 the waist is 1.12.
juce::Path sparkle(float cx, float cy, float radius)
{
    const auto waist = radius * 0.28f;
    return polyline({{cx, cy - radius},
                     {cx + waist, cy - waist},
                     {cx + radius, cy},
                     {cx + waist, cy + waist},
                     {cx, cy + radius},
                     {cx - waist, cy + waist},
                     {cx - radius, cy},
                     {cx - waist, cy - waist}},
                    true);
}

void automaticGlyph(const Canvas& c)
{
    c.stroke(line(4.5f, 19.5f, 14.5f, 9.5f), 2.6f);
    // The corner widths here are well below the default, since a wide stroke would blunt the thin
    // tips of the stars.
    c.fillRounded(sparkle(17.5f, 6.0f, 4.0f), 0.6f);
    c.fillRounded(sparkle(20.0f, 13.5f, 2.4f), 0.4f);
    c.fillRounded(sparkle(10.5f, 4.5f, 2.2f), 0.4f);
}

// Pads of 4.2 units repeat every 5.0 across and every 5.4 down. The four columns span 2.4 to 21.6,
// which leaves the same margin of 2.4 on both sides; changing the size or the step means working
// out the start again.
void padGlyph(const Canvas& c)
{
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            c.fill(roundedRect(2.4f + (float) column * 5.0f, 6.8f + (float) row * 5.4f, 4.2f, 4.2f, 0.9f));
}

//==============================================================================
// Edit tools.
juce::Path undoArrow()
{
    // The curve ends at (6.5, 9), which is also the middle point of the arrowhead, so the two
    // sub-paths meet at the tip. Both are open, so the shape is meant for stroking.
    juce::Path p;
    p.startNewSubPath(18.5f, 18.5f);
    p.cubicTo(18.5f, 12.0f, 15.0f, 9.0f, 6.5f, 9.0f);
    p.addPath(polyline({{10.5f, 5.0f}, {6.5f, 9.0f}, {10.5f, 13.0f}}));
    return p;
}

void undoGlyph(const Canvas& c)
{
    c.stroke(undoArrow());
}
void redoGlyph(const Canvas& c)
{
    c.stroke(mirrored(undoArrow()));
}

void scissorsGlyph(const Canvas& c)
{
    c.stroke(circle(7.0f, 17.5f, 2.8f), 1.8f);
    c.stroke(circle(17.0f, 17.5f, 2.8f), 1.8f);
    c.stroke(line(8.9f, 15.4f, 16.5f, 4.0f), 1.8f);
    c.stroke(line(15.1f, 15.4f, 7.5f, 4.0f), 1.8f);
}

void combineGlyph(const Canvas& c)
{
    // Two clips above become one below.
    c.stroke(roundedRect(3.0f, 4.0f, 7.5f, 6.0f, 1.3f), 1.6f);
    c.stroke(roundedRect(13.5f, 4.0f, 7.5f, 6.0f, 1.3f), 1.6f);
    c.fill(roundedRect(2.2f, 14.0f, 19.6f, 6.5f, 1.5f));
}

juce::Path sheet(float x, float y)
{
    return roundedRect(x, y, 10.5f, 13.0f, 1.8f);
}

void copyGlyph(const Canvas& c)
{
    {
        // The sheets are mere outlines, so the front one cannot cover the rear one. The front
        // sheet's area, with a margin around it, is taken out of the clip while the rear sheet is
        // drawn. The clip has to be restored before the front sheet follows, or that one would
        // vanish too.
        juce::Graphics::ScopedSaveState clip(c.g);
        // The front sheet covers (5, 8.5) to (15.5, 21.5) and the excluded area (3.5, 7) to (18,
        // 24), which leaves a visible gap between the two outlines. The clip call takes whole
        // pixels, hence the rounding.
        c.g.excludeClipRegion(
            juce::Rectangle<float>(3.5f, 7.0f, 14.5f, 17.0f).transformedBy(c.toPixels()).toNearestInt());
        c.stroke(sheet(9.0f, 3.0f), 1.8f);
    }
    c.stroke(sheet(5.0f, 8.5f), 1.8f);
}

void pasteGlyph(const Canvas& c)
{
    c.stroke(roundedRect(5.0f, 5.0f, 14.0f, 16.0f, 2.0f), 1.8f);
    c.fill(roundedRect(8.5f, 3.0f, 7.0f, 4.0f, 1.2f));
    for (auto y : {11.0f, 14.5f})
        c.stroke(line(8.5f, y, 15.5f, y), 1.4f);
}

void insertGlyph(const Canvas& c)
{
    c.fill(roundedRect(2.5f, 12.0f, 6.5f, 8.0f, 1.4f));
    c.fill(roundedRect(15.0f, 12.0f, 6.5f, 8.0f, 1.4f));
    c.stroke(line(12.0f, 3.0f, 12.0f, 16.5f), 2.0f);
    // The arrowhead's tip shares the end point of the shaft, (12, 16.5), so both have to be moved
    // together.
    c.stroke(polyline({{8.5f, 13.0f}, {12.0f, 16.5f}, {15.5f, 13.0f}}), 2.0f);
}

void trashGlyph(const Canvas& c)
{
    c.stroke(line(4.5f, 6.5f, 19.5f, 6.5f), 1.9f);
    c.stroke(polyline({{9.5f, 6.5f}, {9.5f, 4.0f}, {14.5f, 4.0f}, {14.5f, 6.5f}}), 1.7f);
    c.stroke(polyline({{6.5f, 6.5f}, {7.5f, 20.0f}, {16.5f, 20.0f}, {17.5f, 6.5f}}), 1.9f);
    c.stroke(line(10.3f, 10.0f, 10.6f, 16.5f), 1.4f);
    c.stroke(line(13.7f, 10.0f, 13.4f, 16.5f), 1.4f);
}

void removeGlyph(const Canvas& c)
{
    // The region is cut out and the clips close up over it.
    c.fill(roundedRect(1.5f, 8.0f, 5.0f, 8.0f, 1.2f));
    c.fill(roundedRect(17.5f, 8.0f, 5.0f, 8.0f, 1.2f));
    c.dashed(roundedRect(8.0f, 6.0f, 8.0f, 12.0f, 1.0f), 1.3f);
    c.stroke(line(10.0f, 10.0f, 14.0f, 14.0f), 1.7f);
    c.stroke(line(14.0f, 10.0f, 10.0f, 14.0f), 1.7f);
}

// Bars of a waveform; outside or inside the selected region they lie flat.
void regionWaveGlyph(const Canvas& c, bool keepInside)
{
    // Half heights around the centre line y = 12: the value 8 draws a bar from 4 to 20. The loop
    // below relies on there being twelve entries.
    static const float heights[] = {3.0f, 6.0f, 4.5f, 8.0f, 5.0f, 7.0f, 3.5f, 6.5f, 4.0f, 7.5f, 5.0f, 3.0f};
    for (int i = 0; i < 12; ++i)
    {
        const auto x = 2.75f + (float) i * 1.68f;
        // The bars stand at 2.75, 4.43 and so on up to 21.23. Those with index 4 to 7, at 9.47 to
        // 14.51, fall between the two region lines at 8.5 and 15.5.
        const auto inside = x > 8.5f && x < 15.5f;
        // With keepInside the four middle bars keep their height and the others go flat; without
        // it the reverse happens. A flat bar keeps a small height of 0.35 and so still shows as a
        // dot.
        const auto h = (inside == keepInside) ? heights[i] : 0.35f;
        c.stroke(line(x, 12.0f - h, x, 12.0f + h), 1.1f);
    }
    c.stroke(line(8.5f, 2.5f, 8.5f, 21.5f), 0.9f);
    c.stroke(line(15.5f, 2.5f, 15.5f, 21.5f), 0.9f);
}


void multiSelectGlyph(const Canvas& c)
{
    // The dashed frame is drawn first, so the pointer's filled shape lies on top where the two
    // overlap.
    c.dashed(roundedRect(3.0f, 3.0f, 14.0f, 11.0f, 1.0f), 1.5f);
    c.fillRounded(polyline({{12.0f, 9.5f},
                            {21.0f, 15.5f},
                            {16.8f, 16.3f},
                            {19.0f, 20.5f},
                            {17.2f, 21.4f},
                            {15.0f, 17.2f},
                            {12.0f, 20.0f}},
                           true),
                  0.8f);
}

// An open line with its tip at x = 8. Mirrored, it serves as the right-hand version, and
// fileListTab uses both for its fold arrow.
juce::Path chevronLeft()
{
    return polyline({{15.0f, 5.0f}, {8.0f, 12.0f}, {15.0f, 19.0f}});
}

void scrollLeftGlyph(const Canvas& c)
{
    c.stroke(chevronLeft(), 2.4f);
}
void scrollRightGlyph(const Canvas& c)
{
    c.stroke(mirrored(chevronLeft()), 2.4f);
}

// Draws lens, handle and the horizontal bar, which alone reads as a minus; plus adds the vertical
// bar. The handle starts at (15, 15), just outside the lens, whose edge on that diagonal is at
// about 14.6.
void magnifier(const Canvas& c, bool plus)
{
    c.stroke(circle(10.0f, 10.0f, 6.5f), 2.0f);
    c.stroke(line(15.0f, 15.0f, 20.5f, 20.5f), 3.0f);
    c.stroke(line(7.0f, 10.0f, 13.0f, 10.0f), 1.8f);
    if (plus)
        c.stroke(line(10.0f, 7.0f, 10.0f, 13.0f), 1.8f);
}


//==============================================================================
// Small common glyphs.
void triangleDownGlyph(const Canvas& c)
{
    c.fillRounded(polyline({{4.5f, 7.5f}, {19.5f, 7.5f}, {12.0f, 17.5f}}, true), 1.5f);
}
void triangleRightGlyph(const Canvas& c)
{
    c.fillRounded(polyline({{7.5f, 4.5f}, {17.5f, 12.0f}, {7.5f, 19.5f}}, true), 1.5f);
}
void checkGlyph(const Canvas& c)
{
    c.stroke(polyline({{4.5f, 12.5f}, {9.5f, 17.5f}, {19.5f, 6.5f}}), 3.0f);
}

void plusGlyph(const Canvas& c)
{
    c.stroke(line(12.0f, 5.0f, 12.0f, 19.0f), 2.6f);
    c.stroke(line(5.0f, 12.0f, 19.0f, 12.0f), 2.6f);
}

// Runs from the lower left up and round clockwise. Three outer corners are rounded with curves;
// the fourth comes from closing the path, which draws the short slanted edge from (4, 19) back to
// (3, 18).
juce::Path folder()
{
    juce::Path p;
    p.startNewSubPath(3.0f, 18.0f);
    p.lineTo(3.0f, 6.5f);
    p.quadraticTo(3.0f, 5.0f, 4.5f, 5.0f);
    p.lineTo(9.0f, 5.0f);
    p.lineTo(11.0f, 7.5f);
    p.lineTo(19.5f, 7.5f);
    p.quadraticTo(21.0f, 7.5f, 21.0f, 9.0f);
    p.lineTo(21.0f, 17.5f);
    p.quadraticTo(21.0f, 19.0f, 19.5f, 19.0f);
    p.lineTo(4.0f, 19.0f);
    p.closeSubPath();
    return p;
}

void openGlyph(const Canvas& c)
{
    c.stroke(folder(), 1.8f);
    c.stroke(line(3.5f, 10.5f, 20.5f, 10.5f), 1.4f);
}

void newProjectGlyph(const Canvas& c)
{
    // The line goes once round the sheet, returns to (14, 3) and continues through (14, 8) to (19,
    // 8), so the folded corner is part of the same stroke. The path stays open for this reason.
    c.stroke(polyline({{14.0f, 3.0f},
                       {6.5f, 3.0f},
                       {5.0f, 4.5f},
                       {5.0f, 19.5f},
                       {6.5f, 21.0f},
                       {17.5f, 21.0f},
                       {19.0f, 19.5f},
                       {19.0f, 8.0f},
                       {14.0f, 3.0f},
                       {14.0f, 8.0f},
                       {19.0f, 8.0f}}),
             1.8f);
    c.stroke(line(12.0f, 11.0f, 12.0f, 18.0f), 1.8f);
    c.stroke(line(8.5f, 14.5f, 15.5f, 14.5f), 1.8f);
}

void importGlyph(const Canvas& c)
{
    c.stroke(polyline({{4.0f, 14.0f}, {4.0f, 20.0f}, {20.0f, 20.0f}, {20.0f, 14.0f}}), 1.9f);
    c.stroke(line(12.0f, 3.5f, 12.0f, 15.5f), 1.9f);
    c.stroke(polyline({{7.5f, 11.0f}, {12.0f, 15.5f}, {16.5f, 11.0f}}), 1.9f);
}

//==============================================================================
// Track icons.
juce::Path microphone()
{
    // A corner radius of 3.5 is half the width of 7, which turns the rectangle into a capsule. The
    // arc then runs from the right through the bottom to the left, and its lowest point, 10.5 + 6
    // = 16.5, is where the stand begins.
    auto p = roundedRect(8.5f, 2.5f, 7.0f, 11.5f, 3.5f);
    p.addPath(arc(12.0f, 10.5f, 6.0f, juce::MathConstants<float>::halfPi, juce::MathConstants<float>::pi * 1.5f));
    p.addPath(line(12.0f, 16.5f, 12.0f, 20.5f));
    p.addPath(line(8.5f, 20.5f, 15.5f, 20.5f));
    return p;
}

void micGlyph(const Canvas& c, const char* number)
{
    auto mic = microphone();
    // Shifts the microphone from x = 6 to 18 over to 3 to 15, which makes room for the digit on
    // the right.
    mic.applyTransform(juce::AffineTransform::translation(-3.0f, 0.0f));
    c.stroke(mic, 2.0f);
    c.text(number, {13.5f, 10.0f, 10.0f, 13.0f}, 12.0f);
}

void usbGlyph(const Canvas& c)
{
    c.stroke(line(12.0f, 6.5f, 12.0f, 18.0f), 1.8f);
    // The head, the round foot and the two branch ends are filled shapes laid over the ends of the
    // stroked lines, so moving a line means moving its end shape as well.
    c.fill(polyline({{12.0f, 2.5f}, {14.8f, 7.0f}, {9.2f, 7.0f}}, true));
    c.fill(circle(12.0f, 19.5f, 2.3f));
    c.stroke(polyline({{12.0f, 15.5f}, {7.0f, 12.5f}, {7.0f, 10.0f}}), 1.6f);
    c.fill(circle(7.0f, 9.0f, 1.7f));
    c.stroke(polyline({{12.0f, 13.5f}, {17.0f, 10.5f}, {17.0f, 8.5f}}), 1.6f);
    c.fill(roundedRect(15.4f, 5.6f, 3.2f, 3.2f, 0.4f));
}

void phoneGlyph(const Canvas& c)
{
    c.stroke(roundedRect(7.0f, 2.5f, 10.0f, 19.0f, 2.2f), 1.9f);
    c.stroke(line(10.5f, 18.2f, 13.5f, 18.2f), 1.6f);
}

void bluetoothGlyph(const Canvas& c)
{
    // The whole rune is one continuous line: down across, out to the lower point, up the stem, out
    // to the upper point and back across.
    c.stroke(polyline({{7.0f, 7.5f}, {16.5f, 16.0f}, {12.0f, 20.5f}, {12.0f, 3.5f}, {16.5f, 8.0f}, {7.0f, 16.5f}}),
             2.0f);
}

void speakerGlyph(const Canvas& c)
{
    c.fillRounded(
        polyline({{3.5f, 9.0f}, {7.5f, 9.0f}, {12.5f, 4.5f}, {12.5f, 19.5f}, {7.5f, 15.0f}, {3.5f, 15.0f}}, true));
    // Both arcs are centred on the angle 1.57, which points right, and open by the same amount
    // above and below it. They share the centre (12.5, 12) at the speaker's mouth.
    c.stroke(arc(12.5f, 12.0f, 4.0f, 0.75f, 2.39f), 1.8f);
    c.stroke(arc(12.5f, 12.0f, 7.5f, 0.7f, 2.44f), 1.8f);
}

void additionalGlyph(const Canvas& c, const char* number)
{
    // The number fills the left part of the grid and the small plus sign stands at its upper
    // right.
    c.text(number, {2.0f, 3.0f, 15.0f, 19.0f}, 19.0f);
    c.stroke(line(18.5f, 3.5f, 18.5f, 10.5f), 2.0f);
    c.stroke(line(15.0f, 7.0f, 22.0f, 7.0f), 2.0f);
}

//==============================================================================
// Surfaces: what lies behind a glyph in each part of the user interface.
enum class Surface
{
    headerBar,   // 70 x 70 buttons on the light header bar
    toolbar,     // white glyphs on the dark edit toolbar, which draws its own highlight
    textButton,  // icons of light text buttons and plain light areas
    whiteGlyph,  // icons drawn on blue or coloured buttons
    trackToggle, // solo, mute and record-arm tiles of a track header
    trackIcon,   // a track's coloured badge
    roundButton, // the file preview's round buttons
    fileListTab, // the tab that folds the file list out
    levelHandle  // the clip gain handle
};

struct Look
{
    // File name without folder, extension, state suffix and "_mini". It has to match exactly,
    // including the case.
    const char* base;
    // May be null only for a surface that draws its own symbol, as levelHandle does. The other
    // surfaces call the pointer without testing it.
    Glyph glyph;
    Surface surface;
    // Zero stands for no colour of its own, and headerBar then falls back to the palette. The
    // toggle, badge and round button surfaces use the value directly, so their rows have to give
    // one; zero would be a fully transparent colour.
    juce::uint32 colour = 0; // the accent of a toggle or a badge, when it has its own
};

// clang-format off
const Look LOOKS[] = {
    { "Edit_Menu", menuGlyph, Surface::headerBar },
    { "Edit_SkipBack", skipBackGlyph, Surface::headerBar },
    { "Edit_SkipForward", skipForwardGlyph, Surface::headerBar },
    { "Edit_Play", playGlyph, Surface::headerBar },
    { "Edit_Stop", stopGlyph, Surface::headerBar },
    { "Edit_Rec", recordGlyph, Surface::headerBar, 0xfff03030 },
    { "Edit_Status", statusGlyph, Surface::headerBar },
    { "Edit_TimeStretch", timeStretchGlyph, Surface::headerBar },
    { "Edit_Automatic", automaticGlyph, Surface::headerBar },
    { "Edit_PAD", padGlyph, Surface::headerBar },

    { "Edit_Tool_Undo", undoGlyph, Surface::toolbar },
    { "Edit_Tool_Redo", redoGlyph, Surface::toolbar },
    { "Edit_Tool_Split", scissorsGlyph, Surface::toolbar },
    { "Edit_Tool_Combine", combineGlyph, Surface::toolbar },
    { "Edit_Tool_Copy", copyGlyph, Surface::toolbar },
    { "Edit_Tool_Paste", pasteGlyph, Surface::toolbar },
    { "Edit_Tool_Insert", insertGlyph, Surface::toolbar },
    { "Edit_Tool_Delete", trashGlyph, Surface::toolbar },
    { "Edit_Tool_Remove", removeGlyph, Surface::toolbar },
    { "Edit_Tool_Silence", [] (const Canvas& c) { regionWaveGlyph (c, false); }, Surface::toolbar },
    { "Edit_Tool_SilenceNonSelected", [] (const Canvas& c) { regionWaveGlyph (c, true); }, Surface::toolbar },
    { "Edit_Tool_MultiSelect", multiSelectGlyph, Surface::toolbar },
    { "Edit_Tool_Scroll_Left", scrollLeftGlyph, Surface::toolbar },
    { "Edit_Tool_Scroll_Right", scrollRightGlyph, Surface::toolbar },
    { "Edit_ZoomUp", [] (const Canvas& c) { magnifier (c, true); }, Surface::textButton },
    { "Edit_ZoomDown", [] (const Canvas& c) { magnifier (c, false); }, Surface::textButton },

    { "PAD_Edit_SkipBack", skipBackGlyph, Surface::textButton },
    { "PAD_Edit_PLAY", playGlyph, Surface::textButton },
    { "PAD_Edit_Pause", pauseGlyph, Surface::textButton },
    { "PAD_Edit_Cut", scissorsGlyph, Surface::textButton },
    { "PAD_Edit_Undo", undoGlyph, Surface::textButton },
    { "PAD_Edit_Redo", redoGlyph, Surface::textButton },
    { "PAD_Edit_Apply", checkGlyph, Surface::textButton },
    { "PAD_Delete", trashGlyph, Surface::textButton },
    { "Common_Delete", trashGlyph, Surface::textButton },
    { "Effect_Add", plusGlyph, Surface::whiteGlyph },
    { "Check_White", checkGlyph, Surface::whiteGlyph },
    { "Triangle_Down", triangleDownGlyph, Surface::textButton },
    { "Triangle_Right", triangleRightGlyph, Surface::textButton },
    { "Clip_LevelAdjustHandle", nullptr, Surface::levelHandle },

    { "Project_New", newProjectGlyph, Surface::textButton },
    { "Project_Open", openGlyph, Surface::textButton },
    { "Project_Import", importGlyph, Surface::textButton },
    { "Project_Duplicate", copyGlyph, Surface::textButton },

    { "FileList_Play", playGlyph, Surface::roundButton, 0xff0071bc },
    { "FileList_Pause", pauseGlyph, Surface::roundButton, 0xff0071bc },
    { "Filelist_Pause", pauseGlyph, Surface::roundButton, 0xff0071bc },
    { "FileList_Delete", trashGlyph, Surface::roundButton, 0xfff03030 },
    { "FileList_Expand", openGlyph, Surface::fileListTab },

    { "Track_Solo", [] (const Canvas& c) { c.text ("S", { 0.0f, 0.0f, 24.0f, 24.0f }, 20.0f); }, Surface::trackToggle, 0xfff0c030 },
    { "Track_Mute", [] (const Canvas& c) { c.text ("M", { 0.0f, 0.0f, 24.0f, 24.0f }, 20.0f); }, Surface::trackToggle, 0xff0071bc },
    { "Track_Rec", [] (const Canvas& c) { c.fill (circle (12.0f, 12.0f, 5.5f)); }, Surface::trackToggle, 0xfff03030 },

    // Badge colours follow the track colours of the timeline's colour strip.
    { "TrackIcon_Mic1", [] (const Canvas& c) { micGlyph (c, "1"); }, Surface::trackIcon, 0xff90c0f0 },
    { "TrackIcon_Mic2", [] (const Canvas& c) { micGlyph (c, "2"); }, Surface::trackIcon, 0xff3090f0 },
    { "TrackIcon_Mic3", [] (const Canvas& c) { micGlyph (c, "3"); }, Surface::trackIcon, 0xff009060 },
    { "TrackIcon_Mic4", [] (const Canvas& c) { micGlyph (c, "4"); }, Surface::trackIcon, 0xff60c060 },
    { "TrackIcon_USB", usbGlyph, Surface::trackIcon, 0xfff0c030 },
    { "TrackIcon_SP", phoneGlyph, Surface::trackIcon, 0xfff09000 },
    { "TrackIcon_BT", bluetoothGlyph, Surface::trackIcon, 0xfff03030 },
    { "TrackIcon_Sounds", speakerGlyph, Surface::trackIcon, 0xfff090cc },
    { "TrackIcon_Additional1", [] (const Canvas& c) { additionalGlyph (c, "1"); }, Surface::trackIcon, 0xffc060c0 },
    { "TrackIcon_Additional2", [] (const Canvas& c) { additionalGlyph (c, "2"); }, Surface::trackIcon, 0xffc060c0 },
    { "TrackIcon_Additional3", [] (const Canvas& c) { additionalGlyph (c, "3"); }, Surface::trackIcon, 0xffc060c0 },
    { "TrackIcon_Additional4", [] (const Canvas& c) { additionalGlyph (c, "4"); }, Surface::trackIcon, 0xffc060c0 },
};
// clang-format on

const Look* findLook(const juce::String& base)
{
    // A small track icon draws the same badge as the large one.
    const auto lookBase = base.endsWith("_mini") ? base.dropLastCharacters(5) : base;

    // The first row with the same name wins. Since the case counts, "FileList_Pause" and
    // "Filelist_Pause" each need a row.
    for (const auto& look : LOOKS)
        if (lookBase == look.base)
            return &look;

    // Null is no error yet: IconPainter::paint may try again with the unsplit name.
    return nullptr;
}

//==============================================================================
juce::Rectangle<float> centredSquare(juce::Rectangle<float> area, float side)
{
    return juce::Rectangle<float>(side, side).withCentre(area.getCentre());
}

// Everything needed to paint one picture. It refers to the graphics context and the table row
// without owning them, so it may live only as long as the paint call that creates it. Each surface
// method lays down the background first and the glyph last, because later drawing covers earlier.
struct Painting
{
    juce::Graphics& g;
    juce::Rectangle<float> bounds;
    const Look& look;
    ButtonState state;
    juce::Typeface::Ptr bold;

    void glyph(juce::Rectangle<float> box, juce::Colour ink) const { look.glyph({g, box, ink, bold}); }

    void headerBar() const
    {
        // All measures follow the image width, so other sizes keep the proportions: 70 pixels give
        // a margin of 5.6, a corner of 8.4 and a glyph box of 35.
        const auto tile = bounds.reduced(bounds.getWidth() * 0.08f);
        const auto corner = bounds.getWidth() * 0.12f;
        const auto onColour = look.colour != 0 ? juce::Colour(look.colour) : Palette::ACCENT;

        // A button with its own colour, such as Edit_Rec, shows its glyph in that colour while it
        // is off.
        auto ink = look.colour != 0 ? juce::Colour(look.colour) : Palette::INK;
        if (isOn(state))
        {
            // When on, the tile takes the accent and the glyph turns white; pressing darkens the
            // accent and hovering brightens it.
            const auto fill = isDown(state)   ? onColour.darker(0.35f)
                              : isOver(state) ? onColour.brighter(0.18f)
                                              : onColour;
            g.setColour(fill);
            g.fillRoundedRectangle(tile, corner);
            ink = Palette::WHITE;
        }
        else if (state != ButtonState::normal)
        {
            // Reached for over and down only. In the normal state no tile is painted, so the image
            // stays transparent around the glyph.
            g.setColour(isDown(state) ? Palette::PRESSED : Palette::WHITE);
            g.fillRoundedRectangle(tile, corner);
            // Only the grey glyph gets darker on a light tile; a glyph with its own colour keeps
            // it.
            if (look.colour == 0)
                ink = Palette::INK_STRONG;
        }

        glyph(centredSquare(bounds, bounds.getWidth() * 0.5f), ink);
    }

    void trackToggle() const
    {
        // The outline is 1.5 pixels wide and centred on the tile's edge, so 0.75 pixels reach
        // outwards. The margin keeps them inside the image.
        const auto tile = bounds.reduced(1.5f);
        const auto corner = bounds.getHeight() * 0.18f;
        const juce::Colour onColour(look.colour);

        // Pressing has no look of its own here: down paints like normal, and downOn like on.
        juce::Colour fill = isOver(state) ? Palette::WHITE : Palette::TILE_FILL;
        juce::Colour outline = isOver(state) ? Palette::ACCENT.withAlpha(0.6f) : Palette::TILE_OUTLINE;
        // The literal red singles out the record tile, whose dot is red even when off. Another red
        // in that row of LOOKS has to be repeated in this test.
        juce::Colour ink = look.colour == 0xfff03030 ? onColour : isOver(state) ? Palette::INK_STRONG : Palette::INK;

        if (isOn(state))
        {
            fill = isOver(state) ? onColour.brighter(0.2f) : onColour;
            outline = onColour.darker(0.25f);
            // Picks the ink that stands out from the fill. The yellow of Track_Solo has a
            // perceived brightness of about 0.78 and gets dark ink; the blue of Track_Mute (0.42)
            // and the red of Track_Rec (0.49) get white.
            ink = onColour.getPerceivedBrightness() > 0.7f ? Palette::INK_STRONG : Palette::WHITE;
        }

        g.setColour(fill);
        g.fillRoundedRectangle(tile, corner);
        g.setColour(outline);
        g.drawRoundedRectangle(tile, corner, 1.5f);
        glyph(centredSquare(bounds, bounds.getHeight() * 0.78f), ink);
    }

    void trackIcon() const
    {
        const auto tile = bounds.reduced(bounds.getWidth() * 0.04f);
        const juce::Colour base(look.colour);
        // A linear gradient from a lighter top to a darker bottom. The button state plays no part,
        // so a badge looks the same in each of them.
        g.setGradientFill({base.brighter(0.12f), tile.getTopLeft(), base.darker(0.22f), tile.getBottomLeft(), false});
        g.fillRoundedRectangle(tile, bounds.getWidth() * 0.2f);
        glyph(centredSquare(bounds, bounds.getWidth() * 0.7f), Palette::WHITE);
    }

    void roundButton() const
    {
        const juce::Colour base(look.colour);
        const auto disc = bounds.reduced(bounds.getWidth() * 0.06f);
        // Recognised by its colour, so the red in the FileList_Delete row and this literal have to
        // stay equal.
        const auto isDelete = look.colour == 0xfff03030;
        // Hovering and pressing look alike, and being switched on changes nothing by itself.
        const auto active = isOver(state) || isDown(state);

        // The delete button stays quiet until the mouse is on it.
        auto fill = isDelete ? (active ? base : Palette::PRESSED) : (active ? base.brighter(0.2f) : base);
        g.setColour(fill);
        g.fillEllipse(disc);
        // White would be hard to see on the pale grey of the idle delete button, so that one case
        // gets grey ink.
        glyph(centredSquare(bounds, bounds.getWidth() * 0.5f), isDelete && !active ? Palette::INK : Palette::WHITE);
    }

    void fileListTab() const
    {
        g.setColour(isDown(state) ? Palette::PRESSED : isOver(state) ? juce::Colour(0xfff7f7f7) : Palette::PANEL);
        g.fillRect(bounds);
        g.setColour(Palette::ACCENT);
        // Two-pixel lines along the left, top and bottom edges; the right edge stays open. They
        // are painted after the background, which would otherwise cover them.
        g.fillRect(bounds.withWidth(2.0f));
        g.fillRect(bounds.withHeight(2.0f));
        g.fillRect(bounds.withTop(bounds.getBottom() - 2.0f));

        const auto ink = isDown(state) ? Palette::ACCENT_DARK : Palette::ACCENT;
        const auto side = bounds.getHeight() * 0.42f;
        // The right 30 percent of the width belongs to the arrow, so the folder is centred in the
        // remaining 70 percent.
        glyph(centredSquare(bounds.withTrimmedRight(bounds.getWidth() * 0.3f), side), ink);

        // Folded, the arrow points to where the list slides in from; unfolded, back.
        auto arrow = isOn(state) ? mirrored(chevronLeft()) : chevronLeft();
        // The column starts at 70 percent of the width and is 22 percent wide, which puts the
        // arrow's centre at 81 percent and leaves 8 percent free on the right.
        const auto arrowBox = centredSquare({bounds.getRight() - bounds.getWidth() * 0.3f, bounds.getY(),
                                             bounds.getWidth() * 0.22f, bounds.getHeight()},
                                            side * 0.55f);
        // Drawn through a Canvas of its own because the arrow is not the look's glyph. The box is
        // little more than half the folder's size, so the line is given more grid units to stay
        // visible.
        Canvas{g, arrowBox, ink, bold}.stroke(arrow, 3.0f);
    }

    void levelHandle() const
    {
        // Takes a fifth of the height off the top and the bottom, so the pill is 60 percent as
        // high as the image. A corner radius of half its height makes the ends semicircles.
        const auto pill = bounds.reduced(2.0f, bounds.getHeight() * 0.2f);
        g.setColour(Palette::WHITE);
        g.fillRoundedRectangle(pill, pill.getHeight() / 2.0f);
        g.setColour(Palette::NAVY);
        g.drawRoundedRectangle(pill, pill.getHeight() / 2.0f, 2.0f);

        // The box is as high as the whole image, so the pill covers y = 4.8 to 19.2 on the grid
        // and the two arrows, from 6 to 18, stay inside it.
        const Canvas canvas{g, centredSquare(bounds, bounds.getHeight()), Palette::NAVY, bold};
        canvas.fill(polyline({{8.5f, 10.5f}, {12.0f, 6.0f}, {15.5f, 10.5f}}, true));
        canvas.fill(polyline({{8.5f, 13.5f}, {12.0f, 18.0f}, {15.5f, 13.5f}}, true));
    }

    // The toolbar, text button and white glyph surfaces ignore the state and draw just the glyph
    // on a transparent ground. A new Surface value needs a case here, or its pictures come out
    // empty.
    void paint() const
    {
        switch (look.surface)
        {
            case Surface::headerBar:
                headerBar();
                break;
            case Surface::toolbar:
                glyph(centredSquare(bounds, bounds.getWidth()), Palette::WHITE);
                break;
            case Surface::textButton:
                glyph(centredSquare(bounds, juce::jmin(bounds.getWidth(), bounds.getHeight())), Palette::INK);
                break;
            case Surface::whiteGlyph:
                glyph(centredSquare(bounds, juce::jmin(bounds.getWidth(), bounds.getHeight())), Palette::WHITE);
                break;
            case Surface::trackToggle:
                trackToggle();
                break;
            case Surface::trackIcon:
                trackIcon();
                break;
            case Surface::roundButton:
                roundButton();
                break;
            case Surface::fileListTab:
                fileListTab();
                break;
            case Surface::levelHandle:
                levelHandle();
                break;
        }
    }
};
} // namespace

// The typeface is reference counted, so each Painting can hold it without copying the font.
IconPainter::IconPainter(juce::Typeface::Ptr bold) : boldTypeface(std::move(bold)) {}

// Leaves result unchanged when no look is found, because the image is created only after the
// lookup has succeeded.
juce::Result IconPainter::paint(const IconEntry& entry, juce::Image& result) const
{
    // A name whose last part only LOOKS like a state ("Triangle_Down") is a glyph of its own.
    auto parts = splitName(entry.path);
    const auto* look = findLook(parts.base);
    if (look == nullptr)
    {
        // "Triangle_Down" first splits into base "Triangle" and state down. LOOKS has no
        // "Triangle", so the full name is tried in the normal state. The split name comes first,
        // so adding a row called "Triangle" would turn this picture into a pressed state of that
        // row.
        parts = {
            juce::String(entry.path).fromLastOccurrenceOf("/", false, false).upToLastOccurrenceOf(".", false, false),
            ButtonState::normal};
        look = findLook(parts.base);
    }
    if (look == nullptr)
        return juce::Result::fail("No look is defined for " + juce::String(entry.path));

    // The true clears the image to transparent, which matters because several surfaces leave part
    // of it unpainted. The software type keeps the pixels in ordinary memory instead of a native
    // image of the platform.
    result = juce::Image(juce::Image::ARGB, entry.width, entry.height, true, juce::SoftwareImageType());
    juce::Graphics g(result);
    Painting{g, result.getBounds().toFloat(), *look, parts.state, boldTypeface}.paint();
    return juce::Result::ok();
}
} // namespace Orvantis
