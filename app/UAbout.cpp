#include "UAbout.h"

#include "ColorButton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {

// A label that sizes itself to its text, in the window's font on white.
QLabel* MakeLabel(QWidget* Parent, const QString& Text, int Left, int Top) {
    auto* Label = new QLabel(Text, Parent);
    Label->setTextFormat(Qt::PlainText);
    Label->move(Left, Top);
    Label->adjustSize();
    Label->resize(Label->width(), 13);
    return Label;
}

// Shrinks a word-wrapped label's font until its text fits the label, so that
// fonts wider than the one the window was laid out for lose no words.
void FitTwoLines(QLabel* Label) {
    QFont Font = Label->font();
    while (Label->heightForWidth(Label->width()) > Label->height() && Font.pointSizeF() > 6) {
        Font.setPointSizeF(Font.pointSizeF() - 0.5);
        Label->setFont(Font);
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
    QPalette White = palette();
    White.setColor(QPalette::Window, Qt::white);
    White.setColor(QPalette::Base, Qt::white);
    White.setColor(QPalette::WindowText, Qt::black);
    White.setColor(QPalette::Text, Qt::black);
    White.setColor(QPalette::ButtonText, Qt::black);
    setPalette(White);
    setAutoFillBackground(true);

    // The small dialog font the layout was designed for: characters 11 pixels high.
    QFont Small;
    Small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Sans Serif")});
    Small.setPointSize(8);
    setFont(Small);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/about/emblem.jpg")));
    ProgramIcon->setGeometry(13, 8, 134, 133);

    HTMLStrip = MakeLabel(this, tr("Gridmere Version 1.3"), 4, 146);
    NoticeLine1 = MakeLabel(this, tr("\u00A9 2026 Gridmere Project"), 4, 159);
    NoticeLine2 = MakeLabel(this, tr("Freeware"), 4, 172);

    Comments = new QLabel(tr("Comments and bug reports to gridmere@example.org"), this);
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
    QScreen* Screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (Screen) {
        QRect Frame = frameGeometry();
        Frame.moveCenter(Screen->availableGeometry().center());
        move(Frame.topLeft());
    }
    ColorButton1->setFocus();
    QDialog::showEvent(event);
}
