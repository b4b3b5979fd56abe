#pragma once
// Timing helpers shared by the benchmark programs. The machine is shared with other builds, so a
// figure is the best of several runs, and CPU time of this process is preferred to wall time
// (wall time says more about the neighbours). Wall time is for work done in other processes.
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <sys/resource.h>

namespace bench {

// CPU time used by this process so far, in milliseconds.
inline double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The least CPU time `work` took in `runs` runs.
template <typename F>
double bestCpuMs(int runs, F&& work)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const double start = cpuMs();
        work();
        best = std::min(best, cpuMs() - start);
    }
    return best;
}

// The least wall time `work` took in `runs` runs (for work that runs other programs).
template <typename F>
double bestWallMs(int runs, F&& work)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// Peak resident memory of this process so far, in KiB.
inline long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace bench
