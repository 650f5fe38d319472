/*
 * Feeds each file of a seed folder to a fuzz target and expects a zero result for every one.
 */
#include "FuzzCorpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

void RunFuzzCorpus(const char* corpus, int (*target)(const std::uint8_t*, std::size_t)) {
    const std::filesystem::path folder = std::filesystem::path(NUV_FUZZ_CORPUS_DIR) / corpus;
    int inputs = 0;
    std::error_code error;
    // With the error_code form, a missing folder gives zero iterations instead of an exception,
    // and the final check then reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(target(bytes.data(), bytes.size()), 0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no seed inputs in " << folder;
}
