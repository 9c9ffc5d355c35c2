// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a fixed grid as a puzzle file, so a script can run the save under a
// file-size limit or on a full disk. Exit code 0 when saved, 1 with the user's
// message on stderr otherwise.
#include "PuzzleFile.h"
#include "SafeWrite.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    IgnoreFileSizeSignal();
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_probe FILE\n");
        return 2;
    }
    Digits digits;
    digits[0] = 7;
    const SaveResult saved = SavePuzzleFile(QString::fromLocal8Bit(argv[1]), digits);
    if (!saved.Saved()) {
        std::fprintf(stderr, "%s\n", saved.Reason.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
