// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAbout.h"

#include "CentreOnScreen.h"
#include "ColorButton.h"
#include "Version.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {

// A label that sizes itself to its text, in the window's font on white.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    label->adjustSize();
    label->resize(label->width(), 13);
    return label;
}

// Shrinks a word-wrapped label's font until its text fits the label, so that
// fonts wider than the one the window was laid out for lose no words.
void FitTwoLines(QLabel* label) {
    QFont font = label->font();
    while (label->heightForWidth(label->width()) > label->height() && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
}

} // namespace

TAbout::TAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("About"));
    setFixedSize(160, 280);

    // Black on white whatever the desktop's theme: a dark theme's light text
    // would vanish on the white window.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::Text, Qt::black);
    white.setColor(QPalette::ButtonText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    // The small dialog font the layout was designed for: characters 11 pixels high.
    QFont small;
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Sans Serif")});
    small.setPointSize(8);
    setFont(small);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/about/emblem.jpg")));
    ProgramIcon->setGeometry(13, 8, 134, 133);

    HTMLStrip =
        MakeLabel(this, tr("Gridmere Version %1").arg(QLatin1String(GridmereVersion)), 4, 146);
    NoticeLine1 = MakeLabel(this, tr("\u00A9 2026 Gridmere Project"), 4, 159);
    NoticeLine2 = MakeLabel(this, tr("GNU GPL 3 or later"), 4, 172);

    Comments = new QLabel(tr("Comments and bug reports to github.com/gridmere/gridmere"), this);
    Comments->setTextFormat(Qt::PlainText);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setGeometry(4, 193, 150, 26);
    FitTwoLines(Comments);

    Label1 = MakeLabel(this, tr("Built with Qt (Qt Network)"), 4, 224);

    ColorButton1 = new TColorButton(this);
    ColorButton1->setText(tr("OK"));
    ColorButton1->SetColor(clWhite);
    ColorButton1->setGeometry(43, 248, 75, 25);
    ColorButton1->setAutoDefault(true);
    ColorButton1->setFocus();
    connect(ColorButton1, &TColorButton::clicked, this, &TAbout::accept);
}

void TAbout::keyPressEvent(QKeyEvent* event) {
    // No button is the cancel button, so Escape leaves the window open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAbout::showEvent(QShowEvent* event) {
    // Centred on the screen, not over the window that opened it.
    CentreOnScreen(*this,
                   parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen());
    ColorButton1->setFocus();
    QDialog::showEvent(event);
}
