// How much of a core the built program takes while nothing happens, and while it plays, measured
// from outside through its own CPU time in /proc, beside arecord and aplay moving audio through
// the same private sound server, and beside the framework alone in the same state (one window, the
// device opened alike), which is the floor that no code of ours can go below.

#include "SideBySide.h"

#include "Support/ChooserLayout.h"
#include "Support/ExportSignals.h"
#include "Support/LiveInput.h"
#include "Support/PrivateSoundServer.h"
#include "Support/SpawnedProcess.h"
#include "Support/SpeechLikeNoise.h"
#include "Support/TestEngine.h"
#include "Support/UserFolders.h"
#include "Support/X11Session.h"
#include "Support/XTestInput.h"

#include "Core/AssetUtility.h"
#include "Core/ProjectManager.h"
#include "Core/Project_.h"
#include "UI/Common/OrvantisLookAndFeel.h"
#include "UI/Edit/EditPanel.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace
{

using namespace halden::test;

constexpr int START_TIMEOUT_MS = 60000;
constexpr int SETTLE_MS = 3000;
constexpr int NUM_TRACKS = 12;
constexpr double CLIP_SECONDS = 60.0;
constexpr double CLIP_RATE = 48000.0;

constexpr double RESTING_WITH_DEVICE_AIM = 2.0; // percent of one core
constexpr double RESTING_WITHOUT_DEVICE_AIM = 0.5;
constexpr double PLAYING_AIM = 8.0;

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

/** The CPU time (user and system) a process has used so far, in clock ticks. */
juce::int64 cpuTicksOf(int pid)
{
    const auto stat = juce::File("/proc/" + juce::String(pid) + "/stat").loadFileAsString();
    // The fields after the command's closing parenthesis start with the state (field 3).
    auto fields = juce::StringArray::fromTokens(stat.fromLastOccurrenceOf(")", false, false), " ", "");
    fields.removeEmptyStrings();
    if (fields.size() < 13)
        return 0;
    return fields[11].getLargeIntValue() + fields[12].getLargeIntValue();
}

/** Percent of one core that the processes use together over the next `seconds`. */
double measureCpuPercent(const std::vector<int>& pids, int seconds)
{
    juce::int64 ticks = 0;
    for (auto pid : pids)
        ticks -= cpuTicksOf(pid);
    juce::Thread::sleep(seconds * 1000);
    for (auto pid : pids)
        ticks += cpuTicksOf(pid);
    return 100.0 * (double) ticks / ((double) sysconf(_SC_CLK_TCK) * seconds);
}

/** Whether the process runs the framework's ALSA thread, that is, has a sound device open. */
bool hasOpenSoundDevice(int pid)
{
    for (const auto& task : juce::RangedDirectoryIterator(juce::File("/proc/" + juce::String(pid) + "/task"), false,
                                                          "*", juce::File::findDirectories))
        if (task.getFile().getChildFile("comm").loadFileAsString().trim() == "JUCE ALSA")
            return true;
    return false;
}

/** The share of pixels in the strip at the window's top that differ between two pictures. */
double headerChange(const juce::Image& before, const juce::Image& after)
{
    if (!before.isValid() || !after.isValid() || before.getBounds() != after.getBounds())
        return 1.0;
    int changed = 0, counted = 0;
    for (int y = 0; y < juce::jmin(Orvantis::EditPanel::HEADER_HEIGHT, before.getHeight()); y += 2)
        for (int x = 0; x < before.getWidth(); x += 4, ++counted)
            changed += before.getPixelAt(x, y) != after.getPixelAt(x, y) ? 1 : 0;
    return counted > 0 ? (double) changed / counted : 0.0;
}

/** The built program on the bench's display with a home of its own, driven like a person would. */
class RunningProgram
{
public:
    RunningProgram(const std::string& executable, const VirtualDisplay& display,
                   const std::vector<std::string>& environment)
        : x(display.getName()), input(display.getName()),
          app(std::make_unique<SpawnedProcess>(executable, display.getName(), environment))
    {
    }

    ~RunningProgram() { quit(); }

    int getPid() const { return app->getPid(); }

    /** Until the main window is there and painted. */
    bool waitForMainWindow()
    {
        Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
        const auto background =
            Orvantis::OrvantisLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId).getARGB();
        return LiveInput::waitUntil(
            [&]
            {
                mainWindow = x.findTopLevelWindow(app->getPid(), "VELMOR Halden");
                if (!mainWindow.has_value())
                    return false;
                const auto picture = x.captureWindow(mainWindow->id);
                return picture.isValid() &&
                       picture.getPixelAt(picture.getWidth() / 2, picture.getHeight() / 2).getARGB() == background;
            },
            START_TIMEOUT_MS);
    }

    juce::Point<int> getWindowSize() const { return {mainWindow->bounds.getWidth(), mainWindow->bounds.getHeight()}; }

    /** Clicks the chooser's first row; answers whether the edit window opened on it. */
    bool openFirstProject(const ChooserLayout& layout)
    {
        const auto listed = x.captureWindow(mainWindow->id);
        input.clickAt(mainWindow->bounds.getPosition() + layout.firstRow);
        const auto opened = LiveInput::waitUntil(
            [&] { return headerChange(listed, x.captureWindow(mainWindow->id)) > 0.2; }, START_TIMEOUT_MS);
        // Where a person's pointer rests: not over a control, whose tooltip would be a window more.
        const auto screen = x.getScreenSize();
        input.moveTo({screen.getRight() - 1, screen.getBottom() - 1});
        return opened;
    }

    void pressKey(const juce::String& keysymName) { input.pressKey(keysymName); }

    /** Closes the main window as a window manager does; ends the program when it does not quit. */
    void quit()
    {
        if (app == nullptr)
            return;
        if (mainWindow.has_value())
            x.sendDeleteWindow(mainWindow->id);
        if (!app->waitForExit(START_TIMEOUT_MS / 2).has_value())
            app->terminate();
        app = nullptr;
    }

private:
    X11Client x;
    XTestInput input;
    std::unique_ptr<SpawnedProcess> app;
    std::optional<X11Window> mainWindow;
};

/** The projects the program opens: one as a new project comes, and one with a minute of distinct
    speech-like noise on each of its twelve tracks. */
struct BenchProjects
{
    juce::File empty, twelve;

    static BenchProjects create(const juce::File& location)
    {
        TestEngine engine;
        Orvantis::ProjectManager projects([&] { return &engine.get(); });
        BenchProjects made;
        if (auto project = projects.createProject("Empty", location.getFullPathName(), false))
            made.empty = project->file;
        if (auto project = projects.createProject("Twelve", location.getFullPathName(), false))
        {
            made.twelve = project->file;
            addClips(*project);
        }
        return made;
    }

    /** Leaves only this project in the program's list of recent ones, so it is the first row. */
    static void listOnly(const juce::File& document)
    {
        Orvantis::ProjectManager::getRecentProjectsFile().deleteFile();
        Orvantis::ProjectManager projects([]() -> engine::Engine* { return nullptr; });
        projects.addRecentProject(document);
        projects.saveRecentProjects();
    }

private:
    static void addClips(Orvantis::Project& project)
    {
        const auto podcast = project.file.getSiblingFile("Podcast");
        const auto tracks = engine::getAudioTracks(*project.edit);
        for (int i = 0; i < juce::jmin(NUM_TRACKS, tracks.size()); ++i)
        {
            juce::AudioBuffer<float> audio(1, juce::roundToInt(CLIP_RATE * CLIP_SECONDS));
            SpeechLikeNoise(CLIP_RATE, (juce::uint32)(100 + i))
                .fill(audio.getWritePointer(0), audio.getNumSamples(), 0.3f);
            const auto file = podcast.getChildFile("Voice " + juce::String(i + 1) + ".wav");
            writeWavFile(file, audio, CLIP_RATE, 24);
            tracks[i]->insertWaveClip(file.getFileNameWithoutExtension(), file, {{0.0, CLIP_SECONDS}, 0.0}, false);
        }
        project.save();
    }
};

struct Figure
{
    juce::String what;
    double percent = 0.0;
    double aim = 0.0;
    bool valid = true; // false when the program was not in the state measured
    std::optional<double> frameworkAlone;
};

void printFigure(const Figure& figure, double reference)
{
    std::cout << "  " << figure.what.paddedRight(' ', 44) << juce::String(figure.percent, 2).paddedLeft(' ', 6)
              << " % of a core   (aim at most " << figure.aim << " %; arecord + aplay: " << juce::String(reference, 2)
              << " %";
    if (figure.frameworkAlone)
        std::cout << "; the framework alone: " << juce::String(*figure.frameworkAlone, 2) << " %";
    std::cout << ")" << std::endl;
}

class RestBench
{
public:
    RestBench(const VirtualDisplay& displayToUse, std::string executableToRun, int secondsToUse)
        : display(displayToUse), executable(std::move(executableToRun)), seconds(secondsToUse)
    {
        home.createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        forbidAutospawn(home);
    }

    ~RestBench() { home.deleteRecursively(); }

    int run()
    {
        if (display.getName().empty())
            return fail("Xvfb did not start");
        setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);

        measureWithoutDevice();
        if (layout.firstRow.isOrigin())
            return fail("the chooser could not be measured");

        // Settings, recent lists and the projects live in the home the sound server shares.
        setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
        const auto projects = BenchProjects::create(home.getChildFile("Projects"));
        if (!projects.empty.existsAsFile() || !projects.twelve.existsAsFile())
            return fail("the projects could not be made");

        PrivateSoundServer server(home);
        if (!server.isRunning())
            return fail("the sound server did not start:\n" + server.getLog());

        measureReference(server);
        measureResting(server, projects.empty);
        measurePlaying(server, projects.twelve);
        return report();
    }

private:
    void measureWithoutDevice()
    {
        const auto alone = home.getChildFile("no-device");
        // No sound server answers in this home, and none may be started for it.
        forbidAutospawn(alone);
        auto environment = UserFolders::homeEnvironment(alone);
        environment.push_back("XDG_RUNTIME_DIR=" + alone.getChildFile(".xdg-runtime").getFullPathName().toStdString());
        environment.push_back("PULSE_SERVER=unix:" + alone.getChildFile("none").getFullPathName().toStdString());

        RunningProgram program(executable, display, environment);
        if (!program.waitForMainWindow())
            return;
        settle();
        figures.push_back({"chooser, no device", measureCpuPercent({program.getPid()}, seconds),
                           RESTING_WITHOUT_DEVICE_AIM, !hasOpenSoundDevice(program.getPid()),
                           measureFrameworkAlone(environment, false)});
        setenv("HOME", alone.getFullPathName().toRawUTF8(), 1);
        setenv("XDG_CONFIG_HOME", alone.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
        layout = ChooserLayout::measure(program.getWindowSize());
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void measureReference(const PrivateSoundServer& server)
    {
        const auto format = [](const char* program, const char* file)
        {
            return std::vector<std::string>{program,    "-q", "-D", "default", "-t",    "raw", "-f",
                                            "FLOAT_LE", "-c", "2",  "-r",      "48000", file};
        };
        SpawnedProcess recorder(format("/usr/bin/arecord", "/dev/null"), server.getEnvironment());
        SpawnedProcess player(format("/usr/bin/aplay", "/dev/zero"), server.getEnvironment());
        if (!recorder.isStarted() || !player.isStarted())
        {
            std::cerr << "arecord or aplay did not start" << std::endl;
            return;
        }
        settle();
        reference = measureCpuPercent({recorder.getPid(), player.getPid()}, seconds);
    }

    void measureResting(const PrivateSoundServer& server, const juce::File& project)
    {
        BenchProjects::listOnly(project);
        RunningProgram program(executable, display, withServer(server));
        if (!program.waitForMainWindow())
            return;
        settle();
        const auto pid = program.getPid();
        figures.push_back({"chooser, device open", measureCpuPercent({pid}, seconds), RESTING_WITH_DEVICE_AIM,
                           hasOpenSoundDevice(pid), {}});

        const auto opened = program.openFirstProject(layout);
        settle();
        figures.push_back({"empty project open, stopped", measureCpuPercent({pid}, seconds), RESTING_WITH_DEVICE_AIM,
                           opened && hasOpenSoundDevice(pid), {}});
        program.quit();

        const auto floor = measureFrameworkAlone(withServer(server), true);
        figures[figures.size() - 2].frameworkAlone = figures.back().frameworkAlone = floor;
    }

    /** The framework's own program at rest in the same environment, with the device open or not;
        nothing when it did not reach that state. */
    std::optional<double> measureFrameworkAlone(const std::vector<std::string>& environment, bool withDevice) const
    {
        const auto arguments = withDevice ? std::vector<std::string>{"--device"} : std::vector<std::string>{};
        SpawnedProcess framework(HALDEN_FRAMEWORK_AT_REST, display.getName(), environment, arguments);
        X11Client x(display.getName());
        const auto shown = LiveInput::waitUntil(
            [&] { return x.findTopLevelWindow(framework.getPid(), "Framework at rest").has_value(); },
            START_TIMEOUT_MS);
        settle();
        if (!shown || hasOpenSoundDevice(framework.getPid()) != withDevice)
            return {};
        const auto percent = measureCpuPercent({framework.getPid()}, seconds);
        framework.terminate();
        return percent;
    }

    void measurePlaying(const PrivateSoundServer& server, const juce::File& project)
    {
        BenchProjects::listOnly(project);
        RunningProgram program(executable, display, withServer(server));
        if (!program.waitForMainWindow())
            return;
        const auto opened = program.openFirstProject(layout);
        settle();
        program.pressKey("space");
        settle();

        const auto recording = home.getChildFile("played.raw");
        auto recorder = server.record(recording);
        const auto percent = measureCpuPercent({program.getPid()}, seconds);
        recorder->terminate();
        const auto played = PrivateSoundServer::readRecording(recording);
        const auto heard = played.getNumSamples() > 0 && played.getRMSLevel(0, 0, played.getNumSamples()) > 0.01f;
        if (!heard)
            std::cerr << "Nothing was heard from the program while it should play." << std::endl;
        figures.push_back({"playing 12 tracks without effects", percent, PLAYING_AIM, opened && heard, {}});
    }

    std::vector<std::string> withServer(const PrivateSoundServer& server) const
    {
        auto environment = UserFolders::homeEnvironment(home);
        for (const auto& variable : server.getEnvironment())
            if (!juce::String(variable).startsWith("HOME="))
                environment.push_back(variable);
        return environment;
    }

    void settle() const { juce::Thread::sleep(SETTLE_MS); }

    /** No client of the sound server started with this home (the bench's own engines included)
        may start a server of its own. */
    static void forbidAutospawn(const juce::File& folder)
    {
        const auto config = folder.getChildFile(".config/pulse/client.conf");
        config.getParentDirectory().createDirectory();
        config.replaceWithText("autospawn = no\n");
    }

    int report() const
    {
        std::cout << "\nCPU time of the program over " << seconds << " s, from /proc, beside arecord + aplay moving "
                  << "2 x 48 kHz float through the same private sound server:\n";
        bool allMet = true;
        for (const auto& figure : figures)
        {
            printFigure(figure, reference);
            if (!figure.valid)
                std::cout << "  (the program was not in that state: the figure does not count)" << std::endl;
            allMet = halden::bench::reportAim(figure.valid && figure.percent <= figure.aim, figure.what) && allMet;
        }
        if (figures.size() != 4)
            allMet = halden::bench::reportAim(false, "every state measured");
        return allMet ? 0 : 1;
    }

    static int fail(const juce::String& why)
    {
        std::cerr << why << std::endl;
        return 1;
    }

    const VirtualDisplay& display;
    const std::string executable;
    const int seconds;
    // Short: the sound server's socket lies inside it.
    juce::File home = juce::File("/tmp").getChildFile("hrest-" + juce::String::toHexString(juce::Random().nextInt()));
    ChooserLayout layout;
    std::vector<Figure> figures;
    double reference = 0.0;
};

} // namespace

/** halden_bench_rest [seconds per measurement, default 10] [program, default the built one] */
int main(int argc, char** argv)
{
    const auto seconds = argc > 1 ? juce::jmax(1, juce::String(argv[1]).getIntValue()) : 10;
    const std::string executable = argc > 2 ? argv[2] : HALDEN_TEST_APP_FOLDER "/bin/velmor-halden";
    XSetErrorHandler(ignoreXErrors);

    // The display outlives the framework's connection to it.
    VirtualDisplay display{1920, 1080, true};
    setenv("DISPLAY", display.getName().c_str(), 1);
    int result = 1;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        RestBench bench(display, executable, seconds);
        result = bench.run();
    }
    return result;
}
