#pragma once

namespace Orvantis
{

/** The edit window's application commands. The toolbar and the key mappings refer to them by
    these numbers, so they never change; the gaps are numbers no longer in use. */
namespace EditCommandIDs
{
enum : int
{
    project = 1,
    save = 2,
    exportAudio = 4,
    audioInterface = 5,
    saveDeviceConfig = 6,
    loadDeviceConfig = 7,
    soundPadSettings = 8,
    openHelp = 12,
    about = 13,
    undo = 14,
    redo = 15,
    copy = 16,
    paste = 17,
    multiSelect = 19,
    regionMute = 20,
    regionPlay = 21,
    combine = 22,
    split = 23,
    insert = 24,
    remove = 25,
    deleteRange = 26,
    playStop = 27,
    zoomDown = 28,
    zoomUp = 29
};
} // namespace EditCommandIDs

} // namespace Orvantis
