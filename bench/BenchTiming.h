#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace hb::bench {

inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Runs `prepare` (not timed) and `measure` (timed) `runs` times: "median ms
// (fastest-slowest), CPU median ms". On a busy machine the CPU time tells the program's own work
// from waiting for the disk and the cores. `median` receives the median wall time.
inline QString timed(int runs, const std::function<void(int)>& prepare,
                     const std::function<void(int)>& measure, int decimals = 1,
                     double* median = nullptr)
{
    std::vector<double> times, cpu;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare(i);
        const double cpuStart = processCpuMs();
        QElapsedTimer t;
        t.start();
        measure(i);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(processCpuMs() - cpuStart);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    if (median)
        *median = times[times.size() / 2];
    return QStringLiteral("%1 ms (%2-%3), CPU %4 ms")
        .arg(times[times.size() / 2], 0, 'f', decimals)
        .arg(times.front(), 0, 'f', decimals)
        .arg(times.back(), 0, 'f', decimals)
        .arg(cpu[cpu.size() / 2], 0, 'f', decimals);
}

} // namespace hb::bench
