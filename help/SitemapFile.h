// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One entry of a help contents (.hhc) or index (.hhk) file: the text shown and
// the page it opens, relative to the help file's root ("training.html#step").
struct SitemapEntry {
    QString Name;
    QString Local;
    std::vector<SitemapEntry> Children;
};

// Real contents files nest a handful of levels. Lists nested deeper than this
// add their entries to the list at this depth, so that a damaged or hostile
// file cannot build a tree too deep to walk, show or free.
inline constexpr int MaxSitemapDepth = 32;

// A help's contents file takes a few kilobytes, and 200,000 entries about
// 16 MB. Only this much of a file is read, so a damaged one costs a bounded
// time.
inline constexpr qsizetype MaxSitemapBytes = 16 * 1024 * 1024;

// Reads the entries of a contents or index file. Both use the same "sitemap"
// form of HTML: nested <UL> lists whose <LI> items hold an
// <OBJECT type="text/sitemap"> with "Name" and "Local" parameters. Anything
// else is skipped, and a damaged file yields the entries that could be read.
// The time taken grows in proportion to the text's length.
std::vector<SitemapEntry> ParseSitemap(const QByteArray& text);
