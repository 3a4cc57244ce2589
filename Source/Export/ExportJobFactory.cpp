/*
 * Picks the job class for the export kind, builds it and prepares it before handing it out as the
 * common base type.
 */
#include "Export/ExportJobFactory.h"

#include "Export/PolyFileExportJob.h"
#include "Export/StereoMixExportJob.h"
#include "Export/WavFilesExportJob.h"

namespace Orvantis
{

namespace
{
// The outcome of prepare() is not checked here: a job that failed its preparation is returned like
// any other, and the caller learns of it from the job's status.
template <typename Job, typename... Arguments> std::shared_ptr<IExportJobBase> makePrepared(Arguments&&... arguments)
{
    auto job = std::make_shared<Job>(std::forward<Arguments>(arguments)...);
    job->prepare();
    return job;
}
} // namespace

std::shared_ptr<IExportJobBase> createExportJob(engine::Edit* edit, juce::URL target, ExportOption option,
                                                MarluneManager* device)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (edit == nullptr)
        return {};

    switch (option.exportType)
    {
        case ExportOption::stereoMix:
            return makePrepared<StereoMixExportJob>(*edit, target, option);
        case ExportOption::polyFile:
            return makePrepared<PolyFileExportJob>(*edit, target, option, device);
        case ExportOption::wavFiles:
            return makePrepared<WavFilesExportJob>(*edit, target, option);
    }
    // A kind outside the enumeration matches no case and ends here.
    return {};
}

} // namespace Orvantis
