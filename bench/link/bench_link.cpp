// SPDX-License-Identifier: GPL-3.0-or-later
// Receive plus decode over a realistic stream: mostly plain frames, some with a REFs block,
// and now and then a map dump. Reports complete frames per second and the ratio to what a
// 19200-baud link can carry (10 bits a character, 79 characters a frame).

#include "headless_receiver_host.h"
#include "link/frame_receiver.h"
#include "test_frame.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string RealisticStream(int& frames) {
    std::string refs;
    for (int i = 0; i < 16; ++i) {
        refs += " " + std::to_string(10 + i);
    }
    std::string dump;
    for (int i = 0; i < 256; ++i) {
        std::string cell = std::to_string(i % 100) + ".0";
        dump += std::string(4 - cell.size(), ' ') + cell + "~";
    }
    std::string stream;
    frames = 0;
    for (int i = 0; i < 200; ++i) {
        kv::test::TestFrame frame;
        frame.SetCode(40, "0123456789ABCDEF"[i % 16]);
        if (i % 50 == 0) {
            stream += frame.Set(4, "Z").WireWithBlock(dump);
        } else if (i % 10 == 0) {
            stream += frame.WireWithBlock(refs);
        } else {
            stream += frame.Wire();
        }
        ++frames;
    }
    return stream;
}

void BM_ReceiveAndDecode(benchmark::State& bench) {
    int framesPerStream = 0;
    const std::string stream = RealisticStream(framesPerStream);
    kv::ConsoleState state;
    kv::test::HeadlessReceiverHost host(state);
    kv::FrameReceiver receiver(state, host);
    for (auto _ : bench) {
        for (char c : stream) {
            receiver.ReceiveChar(c);
        }
        benchmark::DoNotOptimize(state.live.Rpm);
    }
    const double frames = static_cast<double>(framesPerStream) * bench.iterations();
    constexpr double kLinkFramesPerSecond = 19200.0 / 10.0 / 79.0;
    bench.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    bench.counters["link_ratio"] =
        benchmark::Counter(frames / kLinkFramesPerSecond, benchmark::Counter::kIsRate);
    bench.SetBytesProcessed(static_cast<std::int64_t>(stream.size()) * bench.iterations());
}
BENCHMARK(BM_ReceiveAndDecode);

} // namespace

BENCHMARK_MAIN();
