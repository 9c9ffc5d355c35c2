// SPDX-License-Identifier: GPL-3.0-or-later
// The contents and index parser of the help window on any bytes: a tree no
// deeper than MaxSitemapDepth, every entry with a name.

#include "FuzzCheck.h"
#include "SitemapFile.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<SitemapEntry> roots =
        ParseSitemap(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Walked without recursion: the depth is what is being checked.
    std::vector<std::pair<const std::vector<SitemapEntry>*, int>> lists = {{&roots, 1}};
    while (!lists.empty()) {
        const auto [entries, depth] = lists.back();
        lists.pop_back();
        for (const SitemapEntry& entry : *entries) {
            FUZZ_CHECK(!entry.Name.isEmpty());
            if (!entry.Children.empty()) {
                FUZZ_CHECK(depth < MaxSitemapDepth);
                lists.push_back({&entry.Children, depth + 1});
            }
        }
    }
    return 0;
}
