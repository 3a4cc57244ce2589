#include "Pads/ImportPolyFileThread.h"
#include "Core/AudioFileWriting.h"
#include "Core/FileUtilities.h"
#include "Core/Project_.h"
#include "Core/ProjectManager.h"
#include "Engine/core/CallBlocking.h"
#include "MIDI/DeviceLayout.h"

#include <iostream>
#include <regex>
#include <algorithm>

namespace Orvantis
{

namespace
{
constexpr int BLOCK_FRAMES = 16384;
constexpr int STREAM_BUFFER_BYTES = 16384;
constexpr int MAX_FRAGMENTS = 99;
constexpr double MARKER_LENGTH = 0.00001;

struct Trk
{
    juce::String fileName;
    int numChannels;
};

const std::vector<Trk>& getTrackTable(int numSourceChannels)
{
    static const std::vector<Trk> TrkList2{{mixImportFileName, mixImportChannels}};
    static const std::vector<Trk> TrkList14 = []
    {
        std::vector<Trk> list;
        for (const auto& input : deviceInputs)
            list.push_back({input.importFileName, input.numChannels});
        return list;
    }();
    return numSourceChannels == 2 ? TrkList2 : TrkList14;
}

/** The stem with its underscore and the two digits, when the name is one fragment of a series. */
bool matchFragmentName(const juce::String& nameWithoutExtension, juce::String& stem)
{
    static const std::regex pattern("(.*_)(\\d\\d)$");
    std::smatch match;
    auto text = nameWithoutExtension.toStdString();

    if (!std::regex_match(text, match, pattern))
        return false;

    stem = juce::String::fromUTF8(match[1].str().c_str());
    return true;
}

std::unique_ptr<juce::AudioFormatReader> openReader(engine::AudioFileFormatManager& formats, const juce::URL& url)
{
    for (int i = 0; i < formats.readFormats.getNumKnownFormats(); ++i)
    {
        auto stream = url.isLocalFile() ? url.getLocalFile().createInputStream() : nullptr;

        if (stream == nullptr)
            return {};

        if (auto* reader = formats.readFormats.getKnownFormat(i)->createReaderFor(stream.release(), true))
            return std::unique_ptr<juce::AudioFormatReader>(reader);
    }

    return {};
}

void readCueTimes(const juce::URL& source, juce::Array<double>& cueTimes)
{
    auto stream = source.getLocalFile().createInputStream();

    if (stream == nullptr)
        return;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(stream.release(), true));

    if (reader == nullptr || reader->sampleRate <= 0)
        return;

    const auto numCues = reader->metadataValues.getValue("NumCuePoints", "0").getIntValue();

    for (int i = 0; i < numCues; ++i)
    {
        auto offset = reader->metadataValues.getValue("Cue" + juce::String(i) + "Offset", "0").getLargeIntValue();
        auto time = (double) offset / reader->sampleRate;
        std::cerr << "cue " << i << "offset : " << offset << "  " << time << std::endl;

        if (time != 0.0)
            cueTimes.add(time);
    }
}
} // namespace

bool splitPolyFile(const juce::URL& source, const juce::File& podcastFolder, juce::Array<juce::File>& writtenFiles,
                   juce::Array<double>& cueTimes, double& lengthSeconds, const std::function<void(float)>& progress)
{
    static const std::vector<float> zeros(BLOCK_FRAMES, 0.0f);

    try
    {
        auto& formats = DeviceJobContext::get().engine->getAudioFileFormatManager();
        auto reader = openReader(formats, source);

        if (reader == nullptr || reader->sampleRate <= 0 || reader->numChannels < 1)
            throw std::runtime_error("open (r) error");

        lengthSeconds = (double) reader->lengthInSamples / reader->sampleRate;
        const auto numSourceChannels = (int) reader->numChannels;

        std::vector<std::unique_ptr<juce::AudioFormatWriter>> writers;
        std::vector<std::vector<int>> sourceChannels; // per writer; -1 reads silence
        int nextSourceChannel = 0;

        podcastFolder.createDirectory();

        for (const auto& track : getTrackTable(numSourceChannels))
        {
            auto file = getNonexistentChildFile(podcastFolder, track.fileName);
            auto stream = std::make_unique<juce::FileOutputStream>(file, STREAM_BUFFER_BYTES);

            if (stream->failedToOpen())
                throw std::runtime_error("open (w) error");

            auto writer = createWriterOnStream(*formats.getWavFormat(), std::move(stream), reader->sampleRate,
                                               (unsigned int) track.numChannels, (int) reader->bitsPerSample);

            if (writer == nullptr)
                throw std::runtime_error("writer creation error");

            writers.push_back(std::move(writer));
            writtenFiles.add(file);

            std::vector<int> channels;
            for (int c = 0; c < track.numChannels; ++c, ++nextSourceChannel)
                channels.push_back(nextSourceChannel < numSourceChannels ? nextSourceChannel : -1);
            sourceChannels.push_back(channels);
        }

        juce::AudioBuffer<float> block(numSourceChannels, BLOCK_FRAMES);
        const auto length = reader->lengthInSamples;

        for (juce::int64 done = 0; done < length;)
        {
            const auto count = (int) std::min<juce::int64>(length - done, BLOCK_FRAMES);

            if (!reader->read(&block, 0, count, done, true, true))
                throw std::runtime_error("read error");

            for (size_t w = 0; w < writers.size(); ++w)
            {
                std::vector<const float*> channels;
                for (auto c : sourceChannels[w])
                    channels.push_back(c >= 0 ? block.getReadPointer(c) : zeros.data());

                if (!writers[w]->writeFromFloatArrays(channels.data(), (int) channels.size(), count))
                    throw std::runtime_error("write error");
            }

            done += count;
            progress((float) ((double) done / (double) length));
        }

        for (auto& writer : writers)
            writer->flush();

        writers.clear();
        reader.reset();
        readCueTimes(source, cueTimes);
        return true;
    }
    catch (const std::exception& e)
    {
        std::cerr << "poly import: " << e.what() << std::endl;
        return false;
    }
}

//==============================================================================

void ImportPolyFileThread::StepSignal::signal()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        flag = true;
    }
    condition.notify_all();
}

void ImportPolyFileThread::StepSignal::wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    condition.wait(lock, [this] { return flag; });
    flag = false;
}

ImportPolyFileThread::ImportPolyFileThread(bool fromDevice) : readFromDevice(fromDevice)
{
    chooseFile = [](const juce::File& startFolder, std::function<void(juce::URL)> chosen) {
        auto chooser = std::make_shared<juce::FileChooser>(juce::translate("Choose Poly File"), startFolder, "*.wav",
                                                           true, false, nullptr);
        showFileChooser(chooser, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                        [chooser, chosen](const juce::FileChooser& done) { chosen(done.getURLResult()); });
    };
}

juce::ThreadPoolJob::JobStatus ImportPolyFileThread::runJob()
{
    runSteps(
        [this] {
            pause(500);
            reportProgress(0.1f);

            if (readFromDevice)
                takeCard(Access::read);

            reportProgress(0.2f);

            auto chosen = runChooserStep(getStartFolder());

            if (chosen.isEmpty())
                return;

            auto fileName = chosen.toString(false).fromLastOccurrenceOf("/", false, false);

            if (fileName.startsWith("._"))
                fail("You cannot import a poly file that starts with \"._\".");

            auto project = runProjectStep(juce::URL::removeEscapeChars(fileName));

            if (project == nullptr)
                fail("Import failed.");

            try
            {
                importFragments(project, getFragmentUrls(chosen));
            }
            catch (...)
            {
                postCleanUpStep(project);
                throw;
            }

            reportProgress(0.8f);
            pause(500);
        },
        readFromDevice);

    return jobHasFinished;
}

juce::File ImportPolyFileThread::getStartFolder()
{
    if (!readFromDevice)
        return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);

    auto podcastFolder = getCardRoot().getChildURL("PODCAST").getLocalFile();

    if (podcastFolder.findChildFiles(juce::File::findFiles, false, "*").isEmpty())
        fail("There is no Podcast file.");

    return podcastFolder;
}

juce::URL ImportPolyFileThread::runChooserStep(const juce::File& startFolder)
{
    auto chosenUrl = std::make_shared<juce::URL>();
    auto signal = steps;
    auto choose = chooseFile;

    juce::MessageManager::callAsync([choose, startFolder, chosenUrl, signal] {
        choose(startFolder, [chosenUrl, signal](juce::URL url) {
            *chosenUrl = url;
            signal->signal();
        });
    });

    steps->wait();
    return *chosenUrl;
}

std::shared_ptr<Project> ImportPolyFileThread::runProjectStep(const juce::String& fileName)
{
    std::shared_ptr<Project> project;
    auto* projects = context.projectManager;

    engine::callBlocking([&] {
        if (projects == nullptr)
            return;

        auto folder = getDefaultProjectsDirectory();
        auto name = getNonexistentChildFile(folder, getProjectNameFor(fileName)).getFileName();
        project = projects->createProject(name, folder.getFullPathName(), false);
    });

    return project;
}

juce::String ImportPolyFileThread::getProjectNameFor(const juce::String& fileName)
{
    auto name = juce::File::createFileWithoutCheckingPath(fileName).getFileNameWithoutExtension();
    juce::String stem;

    if (matchFragmentName(name, stem))
        name = name.dropLastCharacters(3);

    return name;
}

juce::Array<juce::URL> ImportPolyFileThread::getFragmentUrls(const juce::URL& chosen)
{
    auto file = chosen.getLocalFile();
    juce::String stem;

    if (!matchFragmentName(file.getFileNameWithoutExtension(), stem))
        return {chosen};

    juce::Array<juce::URL> fragments;

    for (int number = 1; number <= MAX_FRAGMENTS; ++number)
    {
        auto fragment = file.getSiblingFile(stem + juce::String::formatted("%02d", number) + file.getFileExtension());

        if (!fragment.existsAsFile() || fragment.createInputStream() == nullptr)
            break;

        fragments.add(juce::URL(fragment));
    }

    return fragments;
}

void ImportPolyFileThread::importFragments(const std::shared_ptr<Project>& project, const juce::Array<juce::URL>& fragments)
{
    if (fragments.isEmpty())
        fail("Import failed.");

    const auto podcastFolder = project->getProjectDirectory().getChildFile(Project::PODCAST_FOLDER);
    const auto n = (float) fragments.size();
    double startTime = 0.0;

    for (int k = 0; k < fragments.size(); ++k)
    {
        Fragment fragment;
        fragment.startTime = startTime;
        fragment.isLast = k == fragments.size() - 1;

        auto reportShare = [this, k, n](float f) { reportProgress(0.2f + 0.5f * ((float) k + f) / n); };

        if (!splitPolyFile(fragments[k], podcastFolder, fragment.files, fragment.cueTimes, fragment.length, reportShare))
            fail("Import failed.");

        startTime += fragment.length;
        postInsertionStep(project, std::move(fragment));
    }

    steps->wait();

    const std::lock_guard<std::mutex> lock(steps->mutex);
    importedProjectPath = steps->savedProjectPath;
}

void ImportPolyFileThread::postInsertionStep(const std::shared_ptr<Project>& project, Fragment fragment)
{
    auto signal = steps;

    juce::MessageManager::callAsync([project, fragment = std::move(fragment), signal] {
        insertIntoEdit(*project, fragment);

        if (project->save())
        {
            const std::lock_guard<std::mutex> lock(signal->mutex);
            signal->savedProjectPath = project->file.getFullPathName();
        }

        if (fragment.isLast)
            signal->signal();
    });
}

void ImportPolyFileThread::insertIntoEdit(Project& project, const Fragment& fragment)
{
    auto& edit = *project.edit;
    auto tracks = engine::getAudioTracks(edit);

    for (int j = 0; j < fragment.files.size(); ++j)
    {
        auto trackIndex = fragment.files.size() == 1 ? firstAdditionalTrack : j;

        if (auto* track = tracks[trackIndex])
        {
            engine::ClipPosition position{{fragment.startTime, fragment.startTime + fragment.length}, 0.0};
            track->insertWaveClip(fragment.files[j].getFileNameWithoutExtension(), fragment.files[j], position, false);
        }
    }

    if (auto* markers = edit.getMarkerTrack())
        for (auto t : fragment.cueTimes)
            markers->insertNewClip(engine::TrackItem::Type::marker,
                                   {fragment.startTime + t, fragment.startTime + t + MARKER_LENGTH}, nullptr);
}

void ImportPolyFileThread::postCleanUpStep(const std::shared_ptr<Project>& project) const
{
    auto* projects = context.projectManager;

    juce::MessageManager::callAsync([project, projects] {
        if (projects != nullptr)
        {
            projects->removeRecentProject(project->file);
            projects->saveRecentProjects();
        }

        auto folder = project->getProjectDirectory();

        if (folder.isDirectory())
            folder.deleteRecursively();
    });
}

} // namespace Orvantis
