#pragma once

#include "UI/Edit/EditToolButton.h"

namespace halden::test
{

/** How an edit tool looks on the display: its icon at full strength or greyed, its background lit
    blue or the toolbar's own. Read from the pixels the X server shows, so a tool whose state
    changed without a repaint looks as before. Message thread only. */
namespace ToolOnScreen
{
/** The icon is drawn at full alpha: the brightest pixel is near white, not a greyed blend. */
bool looksEnabled(Orvantis::EditToolButton&);

/** The background behind the caption is the lit blue. */
bool looksLit(Orvantis::EditToolButton&);

/** Waits until the tool looks enabled (or greyed) and lit (or not). */
bool waitUntilLooks(Orvantis::EditToolButton&, bool enabled, bool lit, int timeoutMs = 10000);
} // namespace ToolOnScreen

} // namespace halden::test
