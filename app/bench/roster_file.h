// A simulated network's roster of many contacts in a few groups, numbered from 100000, one
// in ten online; in random order within each group or already sorted by name.
#pragma once

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace nuv::bench {

inline constexpr int kFirstRosterNumber = 100000;

inline std::string RosterFile(int contacts, bool sorted) {
    constexpr int kGroups = 8;
    constexpr int kOnlineEvery = 10;
    std::vector<std::vector<int>> groups(kGroups);
    for (int number = 0; number < contacts; ++number) {
        groups[static_cast<std::size_t>(number % kGroups)].push_back(number);
    }
    std::string text;
    std::mt19937 random(7);
    for (int group = 0; group < kGroups; ++group) {
        auto& members = groups[static_cast<std::size_t>(group)];
        if (!sorted) {
            std::shuffle(members.begin(), members.end(), random);
        }
        text += "group Group " + std::to_string(group) + "\n";
        for (int number : members) {
            char line[64];
            std::snprintf(line, sizeof line, "contact %d %s Contact %06d\n",
                          kFirstRosterNumber + number,
                          number % kOnlineEvery == 0 ? "online" : "offline", number);
            text += line;
        }
    }
    return text;
}

}  // namespace nuv::bench
