/*
 * Runs a table of named figures through Google Benchmark and prints a line for each that runs:
 * name, value, target, and ok or MISS. Each table entry becomes one benchmark, whose body measures
 * and then hands value, target and direction to the reporter as counters. The program also serves
 * as the child process of two figures, so main looks at those options before it registers
 * anything. A missed target shows in its line alone and does not change the exit code.
 */
#include "Benchmarks/Figures.h"
#include "Benchmarks/Support/Measure.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Figure {
    const char* name;
    double target;
    double (*measure)();
    bool isFloor = false; ///< The value must reach the target rather than stay below it.
};

constexpr std::array kFigures{
    Figure{"frame_ms", 0.5, figures::frameMilliseconds},
    Figure{"draw_ratio", 1.2, figures::drawRatio},
    Figure{"room_ms", 8, figures::roomMilliseconds},
    Figure{"open_ratio", 1.5, figures::openRatio},
    Figure{"import_ratio", 2, figures::importRatio},
    Figure{"import_growth", 12, figures::importGrowth},
    Figure{"save_ratio", 3, figures::saveRatio},
    Figure{"start_ms", 150, figures::startMilliseconds},
    Figure{"memory_mb", 100, figures::memoryMegabytes},
    Figure{"growth_mb", 1, figures::growthMegabytes},
    Figure{"window_mb", 48, figures::windowMegabytes},
    Figure{"window_peak_mb", 64, figures::windowPeakMegabytes},
    Figure{"window_real_mb", 145, figures::windowRealMegabytes},
    Figure{"window_real_walk_mb", 180, figures::windowRealWalkMegabytes},
    Figure{"chase_margin", 2, figures::chaseMargin, true},
};

class LineReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A run that was left out returned before its target and floor were set, so at() on
            // those counters would throw.
            if (run.error_occurred) {
                std::printf("%s left out: %s\n", run.run_name.function_name.c_str(), run.error_message.c_str());
                continue;
            }
            const double value = run.counters.at("value");
            const double target = run.counters.at("target");
            // A value equal to its target passes in both directions: 8 against the 8 of room_ms is
            // ok, and so is 2 against the 2 of chase_margin, where 1 is a MISS.
            const bool isMet = run.counters.at("floor") > 0 ? value >= target : value <= target;
            std::printf("%s %.3g %g %s\n", run.run_name.function_name.c_str(), value, target, isMet ? "ok" : "MISS");
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == figures::kStartOnceOption) figures::startOnce(argv[2]);
    if (argc == 4 && std::string_view(argv[1]) == figures::kChaseOnceOption)
        figures::chaseOnce(std::stoul(argv[2]), argv[3]);

    for (const Figure& figure : kFigures) {
        // One iteration: a figure repeats its own work, since it needs medians, percentiles and interleaved sides.
        benchmark::RegisterBenchmark(figure.name, [figure](benchmark::State& state) {
            // Takes LeftOut alone; the plain runtime_error of a failed require passes on out of
            // the benchmark.
            try {
                while (state.KeepRunning()) state.counters["value"] = figure.measure();
            } catch (const figures::LeftOut& reason) {
                state.SkipWithError(reason.what());
                return;
            }
            state.counters["target"] = figure.target;
            state.counters["floor"] = figure.isFloor ? 1 : 0;
        })->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    LineReporter reporter;
    // The count is of benchmarks that matched the filter, so a filter that matches no name gives
    // exit code 1.
    return benchmark::RunSpecifiedBenchmarks(&reporter) > 0 ? 0 : 1;
}
