// The program's start as a user meets it, as a whole process: from exec to the main window painted
// (with the task menu over it, as at every first start of a session), against a Qt program that shows
// a main window and quits, both started alike by turns (a private home, offscreen, the same library
// loaded into each that quits once its window is painted). Reports each one's wall and processor
// time and peak memory and the ratios; the first start of the private home (which writes its
// settings and keeps the tools' pictures) is left out as a warm-up. One pair runs with the tests.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

struct Run
{
    double wallMs = -1;
    double cpuMs = 0;
    double peakMiB = 0;
    bool ok = false;
};

std::vector<std::string> g_environment;

// Starts `program` with the benchmark's environment and waits for it: its wall time from the fork to
// its end, the processor time and peak memory the kernel counted for it.
Run Start(const std::string &program)
{
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char *> env;
        for (std::string &e : g_environment)
            env.push_back(e.data());
        env.push_back(nullptr);
        char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
        execve(program.c_str(), argv, env.data());
        _exit(127);
    }
    Run run;
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.peakMiB = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void ProgramStart(benchmark::State &state)
{
    const std::string program = DT_APP_DIR "/DTMAIN3";
    const std::string hello = DT_HELLO_WINDOW;
    if (!Start(program).ok || !Start(hello).ok) { // the warm-up
        state.SkipWithError("the program or the yardstick did not start and quit by itself");
        return;
    }
    double wall = 0, helloWall = 0, cpu = 0, helloCpu = 0, peak = 0, helloPeak = 0;
    for (auto _ : state) {
        const Run yardstick = Start(hello);
        const Run ours = Start(program);
        if (!yardstick.ok || !ours.ok) {
            state.SkipWithError("the program or the yardstick did not start and quit by itself");
            return;
        }
        state.SetIterationTime(ours.wallMs / 1e3);
        wall += ours.wallMs;
        helloWall += yardstick.wallMs;
        cpu += ours.cpuMs;
        helloCpu += yardstick.cpuMs;
        peak = std::max(peak, ours.peakMiB);
        helloPeak = std::max(helloPeak, yardstick.peakMiB);
    }
    const double n = double(state.iterations());
    state.counters["hello_ms"] = helloWall / n;
    state.counters["ratio"] = wall / helloWall;
    state.counters["cpu_ms"] = cpu / n;
    state.counters["hello_cpu_ms"] = helloCpu / n;
    state.counters["cpu_ratio"] = cpu / helloCpu;
    state.counters["peak_MiB"] = peak;
    state.counters["hello_peak_MiB"] = helloPeak;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/dt-start-XXXXXX"));
    const std::string h = home.path().toStdString();
    for (const char *sub : {"/tmp", "/run"})
        QDir().mkpath(home.path() + QLatin1String(sub));
    QFile::setPermissions(home.path() + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    g_environment = {"HOME=" + h, "XDG_CONFIG_HOME=" + h + "/.config", "XDG_DATA_HOME=" + h + "/.local/share",
                     "XDG_CACHE_HOME=" + h + "/.cache", "XDG_RUNTIME_DIR=" + h + "/run", "TMPDIR=" + h + "/tmp",
                     "QT_QPA_PLATFORM=offscreen", "LD_PRELOAD=" DT_QUIT_WHEN_SHOWN};
    if (const char *path = getenv("PATH"))
        g_environment.push_back(std::string("PATH=") + path);

    benchmark::RegisterBenchmark("ProgramStart", ProgramStart)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
