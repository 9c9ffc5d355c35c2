// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

// The zoom steps of View > Zoom In and Zoom Out, in percent.
inline constexpr int ZoomSteps[] = {100, 125, 150, 175, 200, 250, 300};
// The step after percent towards larger (direction 1) or smaller (-1) sizes,
// or percent itself at either end. A percent between steps goes to the
// nearest step in that direction.
int NextZoomStep(int percent, int direction);
// The nearest step to percent, for a value read from the settings.
int NearestZoomStep(int percent);

// Scales a window part whose controls stand at fixed pixel places: the part's
// size, the place and size of every control in it that no layout places, the
// fonts given a pixel size, tool buttons' pictures and frames' lines. Sizes
// at 100% are taken when the zoom first leaves 100%, so at 100% every place
// and size is exactly what it was.
class WindowZoom {
public:
    explicit WindowZoom(QWidget& root) : Root(root) {}

    int Percent() const { return Current; }
    void SetPercent(int percent);
    // A rectangle of the 100% layout at the present zoom.
    QRect Scaled(const QRect& rect) const;
    int Scaled(int length) const;

private:
    struct Original {
        QPointer<QWidget> Widget;
        QRect Geometry;     // empty for a widget that a layout places
        int FontPixels = 0; // 0 for a font that comes from the parent
        QSize IconSize;     // tool buttons only
        int LineWidth = 0;  // frames only
    };
    void TakeNewWidgets();
    Original OriginalOf(QWidget* widget) const;

    QWidget& Root;
    QSize RootSize;
    int RootFontPixels = 0;
    std::vector<Original> Originals;
    int Current = 100;
};
