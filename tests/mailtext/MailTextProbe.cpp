// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the start-up preparation of the mail templates beside this program, or
// exports the message text of a fixed grid from the templates there.
//   mailtext_probe prepare
//   mailtext_probe export FILE
// Exit code 0 on success, 1 with the user's message on stderr otherwise.
#include "MailExport.h"
#include "MailText.h"
#include "SafeWrite.h"
#include "TemplateFiles.h"
#include "Version.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(GridmereCaption));
    IgnoreFileSizeSignal();
    const bool exporting = argc == 3 && std::strcmp(argv[1], "export") == 0;
    if (!exporting && !(argc == 2 && std::strcmp(argv[1], "prepare") == 0)) {
        std::fprintf(stderr, "usage: mailtext_probe prepare | export FILE\n");
        return 2;
    }
    if (!exporting) {
        PrepareTemplateFiles(TemplateFolder());
        return 0;
    }
    const TemplatePaths paths = TemplatePathsIn(TemplateFolder());
    Digits grid;
    grid[0] = 7;
    try {
        const SaveResult saved = ExportMailText(QString::fromLocal8Bit(argv[2]), paths, grid);
        if (!saved.Saved()) {
            std::fprintf(stderr, "%s\n", saved.Reason.toLocal8Bit().constData());
            return 1;
        }
    } catch (const TemplateFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
