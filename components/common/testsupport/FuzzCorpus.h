// Runs a fuzz target over every file of its seed corpus, so the inputs that once mattered
// keep being checked in the ordinary tests.
#pragma once

#include <cstddef>
#include <cstdint>

// `corpus` names a folder under fuzz/corpus. Fails the test when the folder is missing or
// empty; a crash in the target fails the whole test binary.
void RunFuzzCorpus(const char* corpus, int (*target)(const std::uint8_t*, std::size_t));
