/*
 * Defines the values and texts offered by the export dialog's combo boxes. The order here sets the
 * item ids, and handlers made by bind keep a pointer to their list, which lives until the program
 * ends.
 */
#include "UI/Export/ExportChoiceLists.h"

namespace Orvantis
{

// Values are compared exactly: a rate of 96000 matches no item and shows as no selection.
const ComboBoxItemList<double> cbiSampleRate{{44100.0, "44100"}, {48000.0, "48000"}};
const ComboBoxItemList<int> cbiBitDepth{{16, "16bit"}, {24, "24bit"}};
const ComboBoxItemList<int> cbiBitRateForMp3{{128, "128kbps"}, {192, "192kbps"}, {256, "256kbps"}};
const ComboBoxItemList<int> cbiBitRateForMp4{{128, "128kbps"}, {192, "192kbps"}, {256, "256kbps"}};
const ComboBoxItemList<ExportOption::VideoResolutionType> cbiVideoRes{{ExportOption::resolution360p, "360p"},
                                                                      {ExportOption::resolution480p, "480p"},
                                                                      {ExportOption::resolution720p, "720p"}};
const ComboBoxItemList<ExportOption::PolyFileFormat> cbiPolyFileFormat{{ExportOption::fourInputModel, "Marlune4"}};

} // namespace Orvantis
