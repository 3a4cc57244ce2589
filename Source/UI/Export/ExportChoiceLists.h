#pragma once

#include "Export/ExportOption.h"
#include "UI/Export/ComboBoxItemList.h"

namespace Orvantis
{

extern const ComboBoxItemList<double> cbiSampleRate;
extern const ComboBoxItemList<int> cbiBitDepth;
extern const ComboBoxItemList<int> cbiBitRateForMp3;
extern const ComboBoxItemList<int> cbiBitRateForMp4;
extern const ComboBoxItemList<ExportOption::VideoResolutionType> cbiVideoRes;
/** Only the four-input layout is offered; the option may hold the others. */
extern const ComboBoxItemList<ExportOption::PolyFileFormat> cbiPolyFileFormat;

} // namespace Orvantis
