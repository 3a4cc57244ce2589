#pragma once

#include "Export/ExportOption.h"
#include "Export/IExportJobBase.h"

#include <memory>

namespace Orvantis
{

class MarluneManager;

/** Makes the export job for an option's kind: a StereoMixExportJob, a PolyFileExportJob or a
    WavFilesExportJob, with its own copies of the target and the option, and prepares it;
    `device` is the device link whose card a poly-file job gives back, null for none.

    Message thread only: it reads the edit and, for a stereo mix, starts the engine's render of
    the whole edit. It empties the working folder "export" first, so a previous export's files go.
    The job comes back in status 1, ready for the engine's background pool, or in status 7 with
    its text, which the caller shows without running the job (a failed job holds no render and
    gives the card back by itself).

    An export kind other than 0, 1 and 2, or no edit, gives an empty pointer: the caller must
    check for it before it adds anything to the pool.
*/
std::shared_ptr<IExportJobBase> createExportJob(engine::Edit* edit, juce::URL target, ExportOption option,
                                                MarluneManager* device);

} // namespace Orvantis
