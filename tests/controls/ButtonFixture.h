// SPDX-License-Identifier: GPL-3.0-or-later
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

inline QPalette FixedPalette(const TFaceColors& c = {}) {
    QPalette palette;
    palette.setColor(QPalette::Light, QColor(c.Hi));
    palette.setColor(QPalette::Dark, QColor(c.Lo));
    palette.setColor(QPalette::Shadow, QColor(c.Frame));
    palette.setColor(QPalette::ButtonText, QColor(c.Text));
    palette.setColor(QPalette::Window, Qt::gray);
    palette.setColor(QPalette::Base, Qt::white);
    return palette;
}

// An unsmoothed font, so caption pixels are exactly the text colour.
inline QFont CaptionFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The face a w x h button shows, painted line by line from the table of faces
// (later lines over earlier ones).
inline QImage ExpectedFace(int w, int h, bool ring, bool pressed, const TFaceColors& c = {}) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c.Face);
    const auto column = [&image](int x, int y0, int y1, QRgb color) {
        for (int y = y0; y <= y1; ++y)
            image.setPixel(x, y, color);
    };
    const auto row = [&image](int y, int x0, int x1, QRgb color) {
        for (int x = x0; x <= x1; ++x)
            image.setPixel(x, y, color);
    };
    const auto paintRing = [&](int i, QRgb color) {
        column(i, i, h - 1 - i, color);
        column(w - 1 - i, i, h - 1 - i, color);
        row(i, i, w - 1 - i, color);
        row(h - 1 - i, i, w - 1 - i, color);
    };
    if (!ring && !pressed) {
        column(0, 0, h - 2, c.Hi);
        row(0, 0, w - 2, c.Hi);
        column(w - 1, 0, h - 1, c.Frame);
        row(h - 1, 0, w - 1, c.Frame);
        row(h - 2, 1, w - 2, c.Lo);
        column(w - 2, 1, h - 2, c.Lo);
    } else if (ring && !pressed) {
        paintRing(0, c.Frame);
        column(1, 1, h - 3, c.Hi);
        row(1, 1, w - 3, c.Hi);
        column(w - 2, 1, h - 2, c.Frame);
        row(h - 2, 1, w - 2, c.Frame);
        row(h - 3, 1, w - 3, c.Lo);
        column(w - 3, 2, h - 3, c.Lo);
    } else if (!ring && pressed) {
        paintRing(0, c.Lo);
    } else {
        paintRing(0, c.Frame);
        paintRing(1, c.Lo);
    }
    return image;
}

inline QImage Render(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel of image in color (empty if none).
inline QRect BoundsOf(const QImage& image, QRgb color, const QRect& within) {
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Counts the paint events of the widgets it filters.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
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

    void Focus(QWidget& widget) {
        ShowAndActivate();
        widget.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(widget.hasFocus());
    }

    TFaceColors Colors;
    std::unique_ptr<QWidget> Host;
};

inline ::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if ((actual.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex
                       << (actual.pixel(x, y) & 0xFFFFFF) << ", expected "
                       << (expected.pixel(x, y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

// Regions compare by the pixels they hold, not by how their rectangles are cut.
inline bool SameRegion(const QRegion& a, const QRegion& b) {
    return a.xored(b).isEmpty();
}
