// Every committed event stream — the fuzzer's seed corpus and each stream that once broke a
// promise — replayed as a plain test in every build.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "event_stream.h"

namespace {

// Gathers every regular file under TOLMARO_EVENT_STREAMS, at any depth. Directory iteration order
// is unspecified, so the sort keeps test order and names the same from run to run.
std::vector<std::filesystem::path> committedStreams()
{
    std::vector<std::filesystem::path> streams;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TOLMARO_EVENT_STREAMS)) {
        if (entry.is_regular_file()) {
            streams.push_back(entry.path());
        }
    }
    std::sort(streams.begin(), streams.end());
    return streams;
}

class EventStream : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(EventStream, KeepsEveryPromise)
{
    std::ifstream file(GetParam(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // An unreadable or empty file fails here with its path, instead of being played as a stream
    // with no events.
    ASSERT_FALSE(bytes.empty()) << GetParam();
    // Comparing with the empty string makes GoogleTest print what broke and at which event.
    EXPECT_EQ(playEventStream(bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Committed, EventStream, testing::ValuesIn(committedStreams()), [](const auto& info) {
    // GoogleTest names allow only letters, digits and underscores, so the name of the file's
    // directory and its stem are joined and every other character becomes '_': "a/b-1.bin" becomes
    // "a_b_1".
    std::string name = info.param.parent_path().filename().string() + "_" + info.param.stem().string();
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

}  // namespace
