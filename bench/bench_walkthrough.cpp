// The walkthrough (tests/scenarios/walkthrough.tscript, the whole game from an empty data folder to the
// ending) played headless by the script driver, output to a null stream. Its reference is the time it
// stands for: the counter `x_real_time` is simulated seconds per wall-clock second (real time, since the
// saves wait on the disk).
#include <benchmark/benchmark.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "automation/script.hpp"
#include "platform/clock.hpp"

namespace terminus {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frames the driver steps for the script, in seconds, counted as it counts them.
double simulatedSeconds(const std::vector<ScriptCommand>& script, int fps) {
    const float dt = 1.0f / float(fps);
    double clock = 0, total = 0;
    auto frames = [&](long long n) {
        for (long long i = 0; i < n; ++i) {
            clock += dt;
            total += dt;
        }
    };
    for (const ScriptCommand& c : script) {
        const std::string& command = c.words[0];
        if (command == "wait") {
            const double target = clock + std::stod(c.words[1]);
            while (clock + kTimeEpsilon < target) frames(1);
        } else if (command == "frames") {
            frames(std::stoll(c.words[1]));
        } else if (command == "drag") {
            frames(c.words.size() > 5 ? std::stoll(c.words[5]) : 10);
        } else if (command == "restart") {
            clock = 0;
        }
    }
    return total;
}

void BM_WalkthroughHeadless(benchmark::State& state) {
    const std::string text =
        readFile(std::string(TERMINUS_SOURCE_DIR) + "/tests/scenarios/walkthrough.tscript");
    std::vector<ScriptCommand> script;
    std::string error;
    if (text.empty() || !parseScript(text, "walkthrough.tscript", script, error)) {
        state.SkipWithError(("cannot read the walkthrough: " + error).c_str());
        return;
    }
    const ScriptOptions options;
    const double simulated = simulatedSeconds(script, options.fps);
    std::ostream null(nullptr);
    for (auto _ : state) {
        if (int status = runScriptText(text, "walkthrough.tscript", options, null, null);
            status != kScriptOk) {
            state.SkipWithError(("the walkthrough failed with status " + std::to_string(status)).c_str());
            break;
        }
    }
    state.counters["simulated_s"] = simulated;
    state.counters["x_real_time"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WalkthroughHeadless)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace terminus
