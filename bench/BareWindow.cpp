// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for the start-up benchmark: a bare Qt window with 81 line
// edits, the least a grid window can be.

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    auto* grid = new QGridLayout(&window);
    for (int cell = 0; cell < 81; ++cell)
        grid->addWidget(new QLineEdit(QStringLiteral("0")), cell / 9, cell % 9);
    window.show();
    return app.exec();
}
