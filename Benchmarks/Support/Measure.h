#pragma once

#include "Engine/Core/Log.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <vector>

namespace figures {

/// A fixture of the harness outside a test. The log is dropped, since keeping it would be measured too.
template <class Fixture>
struct Rig : Fixture {
    Rig() {
        engine::setLogSink([](engine::LogLevel, std::string_view) {});
    }
    void TestBody() override {}
};

/// Thrown by a figure that this machine cannot measure, with the reason.
struct LeftOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(std::string("the benchmark expects that ") + what);
}

template <class Work>
double milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double percentile(std::vector<double> samples, double percent) {
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(static_cast<double>(samples.size()) * percent / 100));
}

/// Answers the milliseconds that its measured part took.
using Sample = std::function<double()>;

inline double median(int count, const Sample& sample) {
    std::vector<double> samples(count);
    std::ranges::generate(samples, sample);
    return percentile(samples, 50);
}

/// The two sides take turns, so that whatever else the machine does hits both alike.
inline double ratioOfMedians(int count, const Sample& measured, const Sample& baseline) {
    std::vector<double> baselines;
    const double value = median(count, [&] {
        baselines.push_back(baseline());
        return measured();
    });
    return value / percentile(baselines, 50);
}

} // namespace figures
