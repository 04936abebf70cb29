#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

namespace dvbench {

// The seconds the work takes; a work that returns a double has timed itself, and that is its time.
template <typename Work>
double SecondsOf(const Work& work)
{
    if constexpr (std::is_same_v<decltype(work()), double>) {
        return work();
    } else {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

// The middle value (the upper of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The engine's work and a reference doing the same, timed in turn in one loop (each going first
// every other round), so that a busy machine slows both alike. The benchmark's time is the
// engine's (register it with UseManualTime); Report adds reference_ms, the median reference
// round, and engine_per_reference, the median of the rounds' ratios.
class PairedRounds {
public:
    explicit PairedRounds(benchmark::State& state) : m_state(state) {}

    template <typename Engine, typename Reference>
    void Round(const Engine& engine, const Reference& reference)
    {
        double engineSeconds;
        double referenceSeconds;
        if (m_ratios.size() % 2 == 0) {
            engineSeconds = SecondsOf(engine);
            referenceSeconds = SecondsOf(reference);
        } else {
            referenceSeconds = SecondsOf(reference);
            engineSeconds = SecondsOf(engine);
        }
        m_state.SetIterationTime(engineSeconds);
        m_references.push_back(referenceSeconds);
        m_engines.push_back(engineSeconds);
        m_ratios.push_back(referenceSeconds > 0 ? engineSeconds / referenceSeconds : 0.0);
    }

    void Report()
    {
        m_state.counters["reference_ms"] = Median(m_references) * 1000.0;
        m_state.counters["engine_per_reference"] = Median(m_ratios);
        m_state.counters["engine_ms"] = Median(m_engines) * 1000.0;
    }

private:
    benchmark::State&   m_state;
    std::vector<double> m_references;
    std::vector<double> m_ratios;
    std::vector<double> m_engines;
};

}  // namespace dvbench
