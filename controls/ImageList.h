// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBitmap>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <vector>

// The least image list the buttons need: images of one size, each with
// transparent parts (alpha below 128 counts as transparent). A QObject, so a
// button that refers to a list learns when it is destroyed.
class TImageList : public QObject {
    Q_OBJECT

public:
    TImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return ImageWidth; }
    int Height() const { return ImageHeight; }
    int Count() const { return static_cast<int>(Images.size()); }

    // Adds an image and returns its index, or -1 for a null image; an image of
    // another size is scaled to the list's size without blending.
    int Add(const QImage& image);

    // Draws the image's opaque pixels with its top left corner at (x, y).
    void Draw(QPainter& canvas, int x, int y, int index) const;

    // One bit per pixel: color1 under every opaque pixel that is not white,
    // color0 elsewhere. Painting it with a pen colour paints only those pixels.
    QBitmap Mask(int index) const;

private:
    int ImageWidth;
    int ImageHeight;
    std::vector<QImage> Images;
};
