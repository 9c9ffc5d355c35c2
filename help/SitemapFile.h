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

// Reads the entries of a contents or index file. Both use the same "sitemap"
// form of HTML: nested <UL> lists whose <LI> items hold an
// <OBJECT type="text/sitemap"> with "Name" and "Local" parameters. Anything
// else is skipped, and a damaged file yields the entries that could be read.
std::vector<SitemapEntry> ParseSitemap(const QByteArray& text);
