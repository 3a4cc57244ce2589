#include "Export/ExportOption.h"

namespace Orvantis
{

ExportOption ExportOption::createInitial(int connectedProductIndex)
{
    ExportOption option;
    option.polyFileFormat = connectedProductIndex == 1 ? twoInputModel : fourInputModel;
    option.playbackOnDevice = connectedProductIndex != -1;
    return option;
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
