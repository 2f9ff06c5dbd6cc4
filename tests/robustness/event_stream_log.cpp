// Plays event streams on the rules and Form1's core and prints every call the rules make on the
// view, so that two builds of them (native and WebAssembly, say) can be shown to play the very
// same game.
//
//   event_stream_log FILE...            each committed stream, every view call on its own line
//   event_stream_log --random SEED N    a long stream of N bytes drawn from SEED; being millions of
//                                       calls, it prints their count and a hash of them instead
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "event_stream.h"

namespace {

void report(const std::string& name, const std::vector<std::uint8_t>& bytes, bool everyCall)
{
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a, 64 bits
    std::uint64_t calls = 0;
    const std::string broken = playEventStream(bytes.data(), bytes.size(), [&](const std::string& call) {
        ++calls;
        if (everyCall) {
            std::printf("%s\n", call.c_str());
            return;
        }
        for (const char c : call + '\n') {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
    });
    std::printf("== %s: %llu view calls", name.c_str(), static_cast<unsigned long long>(calls));
    if (!everyCall) {
        std::printf(", hash %016llx", static_cast<unsigned long long>(hash));
    }
    std::printf(", %s\n", broken.empty() ? "every promise kept" : broken.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--random") {
        std::mt19937 bytesFrom(static_cast<std::uint32_t>(std::stoul(args[1])));
        std::vector<std::uint8_t> bytes(std::stoul(args[2]));
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(bytesFrom());
        }
        report("random " + args[1] + " " + args[2], bytes, false);
        return 0;
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: event_stream_log FILE... | --random SEED BYTES\n");
        return 2;
    }
    for (const std::string& path : args) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "event_stream_log: cannot read %s\n", path.c_str());
            return 1;
        }
        report(path.substr(path.find_last_of('/') + 1),
               {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}, true);
    }
    return 0;
}
