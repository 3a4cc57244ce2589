/*
 * Translates between product indices, poly layouts and video frame sizes, with a fallback for
 * values outside the enumerations.
 */
#include "Export/ExportOption.h"

namespace Orvantis
{

ExportOption ExportOption::createInitial(int connectedProductIndex)
{
    ExportOption option;
    option.polyFileFormat = getPolyFileFormat(connectedProductIndex);
    option.playbackOnDevice = connectedProductIndex != noConnectedProduct;
    return option;
}

ExportOption::PolyFileFormat ExportOption::getPolyFileFormat(int connectedProductIndex)
{
    // The two numberings cross: product 0 is the four-input model, while layout 0 is the two-input
    // one, so never cast between them. No device (-1) also gives the four-input layout.
    return connectedProductIndex == twoInputProduct ? twoInputModel : fourInputModel;
}

int ExportOption::getProductIndex(PolyFileFormat format)
{
    switch (format)
    {
        case mixOnly:
            return noConnectedProduct;
        case twoInputModel:
            return twoInputProduct;
        case fourInputModel:
            break;
    }
    // Reached by fourInputModel through its break and by unknown values.
    return fourInputProduct;
}

ExportOption::FrameSize ExportOption::getVideoFrameSize(VideoResolutionType resolution)
{
    switch (resolution)
    {
        case resolution360p:
            return {640, 360};
        case resolution480p:
            return {720, 480};
        case resolution720p:
            return {1280, 720};
    }
    return {};
}

} // namespace Orvantis
