#pragma once

#include "ColorButton.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Fixed colours the buttons are painted with; every one differs from the others.
struct TFaceColors {
    QRgb Face = qRgb(200, 220, 240); // Color
    QRgb Hi = qRgb(240, 240, 144);   // ColorHi: clBtnHighlight, the Light role
    QRgb Lo = qRgb(128, 64, 0);      // ColorLo: clBtnShadow, the Dark role
    QRgb Frame = qRgb(0, 0, 80);     // clWindowFrame, the Shadow role
    QRgb Text = qRgb(16, 16, 16);    // the caption, the ButtonText role
};

inline QPalette FixedPalette(const TFaceColors& C = {}) {
    QPalette Palette;
    Palette.setColor(QPalette::Light, QColor(C.Hi));
    Palette.setColor(QPalette::Dark, QColor(C.Lo));
    Palette.setColor(QPalette::Shadow, QColor(C.Frame));
    Palette.setColor(QPalette::ButtonText, QColor(C.Text));
    Palette.setColor(QPalette::Window, Qt::gray);
    Palette.setColor(QPalette::Base, Qt::white);
    return Palette;
}

// An unsmoothed font, so caption pixels are exactly the text colour.
inline QFont CaptionFont() {
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPointSize(8);
    Font.setStyleStrategy(QFont::NoAntialias);
    return Font;
}

// The face a W x H button shows, painted line by line from the table of faces
// (later lines over earlier ones).
inline QImage ExpectedFace(int W, int H, bool Ring, bool Pressed, const TFaceColors& C = {}) {
    QImage Image(W, H, QImage::Format_RGB32);
    Image.fill(C.Face);
    const auto Column = [&Image](int X, int Y0, int Y1, QRgb Color) {
        for (int Y = Y0; Y <= Y1; ++Y)
            Image.setPixel(X, Y, Color);
    };
    const auto Row = [&Image](int Y, int X0, int X1, QRgb Color) {
        for (int X = X0; X <= X1; ++X)
            Image.setPixel(X, Y, Color);
    };
    const auto PaintRing = [&](int I, QRgb Color) {
        Column(I, I, H - 1 - I, Color);
        Column(W - 1 - I, I, H - 1 - I, Color);
        Row(I, I, W - 1 - I, Color);
        Row(H - 1 - I, I, W - 1 - I, Color);
    };
    if (!Ring && !Pressed) {
        Column(0, 0, H - 2, C.Hi);
        Row(0, 0, W - 2, C.Hi);
        Column(W - 1, 0, H - 1, C.Frame);
        Row(H - 1, 0, W - 1, C.Frame);
        Row(H - 2, 1, W - 2, C.Lo);
        Column(W - 2, 1, H - 2, C.Lo);
    } else if (Ring && !Pressed) {
        PaintRing(0, C.Frame);
        Column(1, 1, H - 3, C.Hi);
        Row(1, 1, W - 3, C.Hi);
        Column(W - 2, 1, H - 2, C.Frame);
        Row(H - 2, 1, W - 2, C.Frame);
        Row(H - 3, 1, W - 3, C.Lo);
        Column(W - 3, 2, H - 3, C.Lo);
    } else if (!Ring && Pressed) {
        PaintRing(0, C.Lo);
    } else {
        PaintRing(0, C.Frame);
        PaintRing(1, C.Lo);
    }
    return Image;
}

inline QImage Render(QWidget& Widget) {
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel of Image in Color (empty if none).
inline QRect BoundsOf(const QImage& Image, QRgb Color, const QRect& Within) {
    QRect Bounds;
    for (int Y = Within.top(); Y <= Within.bottom(); ++Y)
        for (int X = Within.left(); X <= Within.right(); ++X)
            if ((Image.pixel(X, Y) & 0xFFFFFF) == (Color & 0xFFFFFF))
                Bounds |= QRect(X, Y, 1, 1);
    return Bounds;
}

// Counts the paint events of the widgets it filters.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// A shown top-level window with the fixed palette; buttons are its children,
// so they can take the focus.
class TButtonHost : public ::testing::Test {
protected:
    void SetUp() override {
        Host = std::make_unique<QWidget>();
        Host->setPalette(FixedPalette());
        Host->setFont(CaptionFont());
        Host->resize(300, 200);
    }

    void ShowAndActivate() {
        Host->show();
        Host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
    }

    void Focus(QWidget& Widget) {
        ShowAndActivate();
        Widget.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(Widget.hasFocus());
    }

    TFaceColors Colors;
    std::unique_ptr<QWidget> Host;
};

inline ::testing::AssertionResult SameImage(const QImage& Actual, const QImage& Expected) {
    if (Actual.size() != Expected.size())
        return ::testing::AssertionFailure() << "size differs";
    for (int Y = 0; Y < Expected.height(); ++Y)
        for (int X = 0; X < Expected.width(); ++X)
            if ((Actual.pixel(X, Y) & 0xFFFFFF) != (Expected.pixel(X, Y) & 0xFFFFFF))
                return ::testing::AssertionFailure()
                       << "pixel (" << X << ", " << Y << ") is " << std::hex
                       << (Actual.pixel(X, Y) & 0xFFFFFF) << ", expected "
                       << (Expected.pixel(X, Y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

// Regions compare by the pixels they hold, not by how their rectangles are cut.
inline bool SameRegion(const QRegion& A, const QRegion& B) {
    return A.xored(B).isEmpty();
}
