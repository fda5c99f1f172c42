#pragma once
// The reporter that keeps the times for the ratios the goals are stated in, and the
// offscreen choice; without the main view, for programs that cannot include its header.
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// A console reporter that also keeps the real time per iteration of every benchmark.
class CZeitReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                m_mapZeit[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of a benchmark by name; 0 when it did not run.
    double Zeit(const std::string& name) const
    {
        const auto it = m_mapZeit.find(name);
        return it == m_mapZeit.end() ? 0.0 : it->second;
    }
    // Time of a against time of b; 0 when b did not run.
    double Verhaeltnis(const std::string& a, const std::string& b) const
    {
        return Zeit(b) > 0 ? Zeit(a) / Zeit(b) : 0.0;
    }
    std::map<std::string, double> m_mapZeit;
};

// Benchmarks draw offscreen unless QT_QPA_PLATFORM names another platform (call before the
// QApplication is made).
inline void WaehleOffscreen()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}
