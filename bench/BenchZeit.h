#pragma once
// The reporter that keeps the times for the ratios the goals are stated in, the offscreen
// choice and the main() of the programs with a window system; without the main view, for
// programs that cannot include its header.
#include <QApplication>
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A console reporter that also keeps the real time per iteration of every benchmark, one for
// each repetition (--benchmark_repetitions).
class CZeitReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                m_mapZeiten[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The median time of a benchmark's repetitions by name (one loaded repetition does not
    // make the figure); 0 when it did not run.
    double Zeit(const std::string& name) const
    {
        const auto it = m_mapZeiten.find(name);
        if (it == m_mapZeiten.end() || it->second.empty())
            return 0.0;
        std::vector<double> z = it->second;
        std::sort(z.begin(), z.end());
        const size_t n = z.size();
        return n % 2 ? z[n / 2] : (z[n / 2 - 1] + z[n / 2]) / 2;
    }
    // Time of a against time of b; 0 when b did not run.
    double Verhaeltnis(const std::string& a, const std::string& b) const
    {
        return Zeit(b) > 0 ? Zeit(a) / Zeit(b) : 0.0;
    }
    std::map<std::string, std::vector<double>> m_mapZeiten;
};

// The platform plugin's notes (every shown window on the offscreen platform says "This plugin
// does not support propagateSizeHints()", a desktop's plugin has its own "qt.qpa" lines) would
// bury the results between hundreds of lines; they are dropped, every other message passes.
inline void StillePlattformMeldungen()
{
    static QtMessageHandler s_vorher = nullptr;
    s_vorher = qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext& k, const QString& text) {
        const bool bPlattform = (k.category && std::strncmp(k.category, "qt.qpa", 6) == 0) ||
                                text.startsWith(QLatin1String("This plugin does not support"));
        if (bPlattform && typ != QtFatalMsg && typ != QtCriticalMsg)
            return;
        if (s_vorher)
            s_vorher(typ, k, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(typ, k, text)));
    });
}

// Benchmarks draw offscreen unless QT_QPA_PLATFORM names another platform (call before the
// QApplication is made); the platform's notes stay out of the results.
inline void WaehleOffscreen()
{
    StillePlattformMeldungen();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

// The main() of a benchmark program with a window system: offscreen, the application object,
// numbers with a point as the program has them, the set-up, the run, then the ratios printed
// from the kept times (without them the plain console reporter, which honours
// --benchmark_format), and the tear-down while the application object still lives.
inline int BenchMain(int argc, char** argv, const std::function<void()>& aufbau,
                     const std::function<void(const CZeitReporter&)>& verhaeltnisse,
                     const std::function<void()>& abbau = {})
{
    WaehleOffscreen();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (aufbau)
        aufbau();
    if (verhaeltnisse) {
        CZeitReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        verhaeltnisse(reporter);
    } else
        benchmark::RunSpecifiedBenchmarks();
    std::fflush(stdout);
    if (abbau)
        abbau();
    benchmark::Shutdown();
    return 0;
}
