// Seeds for the fuzzers, and the damaged copies of every seed.
//
//   terminus_fuzz_corpus seeds OUT_DIR
//       writes OUT_DIR/<target>/ for each target: the seeds, each distinct line of the line-based ones,
//       and a sample of their prefixes and bit flips, one file each (named by content, so reruns agree).
//   terminus_fuzz_corpus sweep [--stride N] [--target NAME]
//       hands every prefix and every single-bit flip of every seed to its reader and checks the reader's
//       promises; with --stride N only every Nth of each. Line-based readers get those of each distinct
//       line, since they keep nothing from one line to the next.
//
// The seeds are read from the source tree this program was built from.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "targets.hpp"

namespace terminus::fuzz {
namespace {

namespace fs = std::filesystem;

// The units a target's damage is made from: whole seeds, or the distinct lines of them.
std::vector<std::string> unitsOf(const Target& target) {
    std::vector<std::string> units;
    std::set<std::string> seen;
    for (const Seed& seed : seedsOf(target, TERMINUS_SOURCE_DIR)) {
        if (!target.lineBased) {
            if (seen.insert(seed.text).second) units.push_back(seed.text);
            continue;
        }
        std::size_t start = 0;
        while (start < seed.text.size()) {
            std::size_t end = seed.text.find('\n', start);
            end = end == std::string::npos ? seed.text.size() : end + 1;
            std::string line = seed.text.substr(start, end - start);
            if (seen.insert(line).second) units.push_back(std::move(line));
            start = end;
        }
    }
    return units;
}

std::string contentName(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    char name[24];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
    return name;
}

bool writeInput(const fs::path& dir, std::string_view text) {
    std::ofstream out(dir / contentName(text), std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    return bool(out);
}

// About this many damaged inputs per target go into the corpus; the sweep covers the rest.
constexpr std::size_t kSampled = 2000;

int seeds(const fs::path& out) {
    for (const Target& target : targets()) {
        const fs::path dir = out / target.name;
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
            return 1;
        }
        const std::vector<Seed> whole = seedsOf(target, TERMINUS_SOURCE_DIR);
        const std::vector<std::string> units = unitsOf(target);
        std::size_t variants = 0;
        for (const std::string& u : units) variants += u.size() * 9;
        const std::size_t stride = std::max<std::size_t>(1, variants / kSampled);
        std::size_t written = 0;
        bool ok = true;
        auto write = [&](std::string_view text) {
            ok = ok && writeInput(dir, text);
            ++written;
        };
        for (const Seed& s : whole) write(s.text);
        if (target.lineBased)
            for (const std::string& u : units) write(u);
        for (const std::string& u : units) forEachDamaged(u, stride, write);
        if (!ok) {
            std::fprintf(stderr, "cannot write into %s\n", dir.string().c_str());
            return 1;
        }
        std::printf("corpus: %s: %zu seeds, %zu inputs written to %s\n", target.name, whole.size(), written,
                    dir.string().c_str());
    }
    return 0;
}

int sweep(std::size_t stride, const std::string& only) {
    std::size_t total = 0;
    for (const Target& target : targets()) {
        if (!only.empty() && only != target.name) continue;
        const auto begin = std::chrono::steady_clock::now();
        const std::vector<std::string> units = unitsOf(target);
        std::size_t count = 0;
        for (const std::string& u : units) {
            target.run(u);
            count += 1 + forEachDamaged(u, stride, target.run);
        }
        total += count;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("sweep: %s: %zu %s, %zu inputs (every prefix and bit flip%s) in %.1f s\n", target.name,
                    units.size(), target.lineBased ? "distinct lines" : "seeds", count,
                    stride > 1 ? (", 1 in " + std::to_string(stride)).c_str() : "", seconds);
    }
    if (total == 0) {
        std::fprintf(stderr, "sweep: no seeds found under %s\n", TERMINUS_SOURCE_DIR);
        return 1;
    }
    std::printf("%zu passed, 0 failed\n", total);
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: terminus_fuzz_corpus seeds OUT_DIR\n"
                         "       terminus_fuzz_corpus sweep [--stride N] [--target NAME]\n");
    return 2;
}

} // namespace
} // namespace terminus::fuzz

int main(int argc, char** argv) {
    using namespace terminus::fuzz;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "seeds" && argc == 3) return seeds(argv[2]);
    if (command != "sweep") return usage();
    std::size_t stride = 1;
    std::string only;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--stride") {
            stride = std::strtoul(value.c_str(), nullptr, 10);
            if (stride == 0) return usage();
        } else if (key == "--target" && findTarget(value)) {
            only = value;
        } else {
            return usage();
        }
    }
    if (argc % 2 != 0) return usage();
    return sweep(stride, only);
}
