// The audio service's mixer under a full load: 16 looping voices, some streamed from ".ogg" files
// and the rest in memory, mixed for 10 seconds of audio. The time reported is the process's CPU
// time while the mixer's thread works through those 10 seconds (the caller only waits), and
// cpu_fraction is that time over the 10 seconds played: the share of one core the mix needs.

#include "tablet/AudioHox.h"

#include "formats/OggWriter.h"
#include "formats/Tone.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

using namespace Tovarin::Kessa;

namespace {

constexpr uint32_t kVoices = 16;
constexpr uint32_t kPlayedMSecs = 10000;

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Two-second clips in the layouts the game ships: streamed music and effects at 44100 and
// 22050 Hz, mono and stereo; in-memory clips at 16000 Hz mono.
struct Clips {
    dvtest::TempDir dir;
    std::vector<std::string> streamed;
    std::vector<std::vector<int16_t>> memory;

    Clips()
    {
        const uint32_t rates[] = {44100, 22050};
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t rate = rates[i % 2];
            const uint32_t channels = 1 + i / 2;
            const std::string path = dir / ("clip" + std::to_string(i) + ".ogg");
            dvfmt::WriteOgg(path, dvfmt::Tone(220 * (i + 1), 2000, rate, 8000, channels), channels, rate);
            streamed.push_back(path);
            memory.push_back(dvfmt::Tone(330 * (i + 1), 2000, 16000, 8000));
        }
    }
};

void StartVoices(CAudioHox& audio, const Clips& clips, uint32_t streamedCount)
{
    for (uint32_t i = 0; i < kVoices; ++i) {
        const int8_t pan = static_cast<int8_t>(static_cast<int32_t>(i * 16) - 128);
        const uint32_t flags = kAudioOptionDoneMsg | kAudioOptionLooped;
        if (i < streamedCount) {
            audio.StartAudio(clips.streamed[i % clips.streamed.size()], 60, 100, pan, nullptr, kAudioLoopForever, flags);
            continue;
        }
        const std::vector<int16_t>& samples = clips.memory[i % clips.memory.size()];
        const tAudioHeader header = {0, kAudioTypePcm16Mono, 16000, static_cast<uint32_t>(samples.size() * 2)};
        audio.StartAudio(header, samples.data(), 60, 100, pan, nullptr, kAudioLoopForever, flags);
    }
}

void BM_MixSixteenVoicesForTenSeconds(benchmark::State& state)
{
    static const Clips clips;
    const auto streamedCount = static_cast<uint32_t>(state.range(0));
    CAudioHox audio;
    CAudioHox::ResetService();
    CAudioHox::SetSteppedMode(true);

    double cpuTotal = 0.0;
    for (auto _ : state) {
        StartVoices(audio, clips, streamedCount);
        if (CAudioHox::GetVoices().size() != kVoices)
            state.SkipWithError("a voice did not start");
        const double before = ProcessCpuSeconds();
        CAudioHox::Step(kPlayedMSecs);
        const double cpu = ProcessCpuSeconds() - before;
        state.SetIterationTime(cpu);
        cpuTotal += cpu;
        audio.StopAllAudio();
    }
    CAudioHox::ResetService();

    const double played = kPlayedMSecs / 1000.0;
    state.counters["streamed"] = streamedCount;
    state.counters["in_memory"] = kVoices - streamedCount;
    state.counters["cpu_fraction"] = cpuTotal / static_cast<double>(state.iterations()) / played;
}

}  // namespace

BENCHMARK(BM_MixSixteenVoicesForTenSeconds)
    ->ArgName("streamed")
    ->Arg(8)
    ->Arg(0)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
