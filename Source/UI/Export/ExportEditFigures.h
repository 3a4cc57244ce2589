#pragma once

#include "Export/ExportSizeAndPaths.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** What the size estimate reads of an open edit: its length, its audio tracks and, for a
    WAV-files export, each exported track's end and channel count. */
EditExportFigures getEditExportFigures(const engine::Edit&);

/** The estimate for the open edit, in bytes; -1 for a kind without one. */
juce::int64 calculateEstimatedFileSize(const engine::Edit&, const ExportOption&);

/** The per-track files of a WAV-files export into `folder`, named as the export job names them. */
juce::Array<juce::URL> getWavFilesExportPaths(const engine::Edit&, const juce::URL& folder);

} // namespace Orvantis
