// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Outline(70, 70, 70);
const QColor Paper(255, 255, 255);
const QColor MailPaper(250, 244, 222);

// A sheet of paper with a folded corner, in the 16-unit drawing square.
void DrawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(QPen(Outline, 1));
    p.setBrush(Paper);
    p.drawPath(page);
    p.drawPolyline(QPolygonF{QPointF(9.5, 1.5), QPointF(9.5, 4.5), QPointF(12.5, 4.5)});
}

void DrawTextLines(QPainter& p, double left, double right, double top, int lines) {
    p.setPen(QPen(QColor(110, 130, 170), 1));
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

void DrawEnvelope(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Outline, 1));
    p.setBrush(MailPaper);
    p.drawRect(r);
    p.drawPolyline(
        QPolygonF{r.topLeft(), QPointF(r.center().x(), r.center().y() + 1), r.topRight()});
}

void DrawArrow(QPainter& p, const QColor& colour, double left, double top, double size) {
    QPainterPath arrow;
    const double mid = top + size / 2;
    arrow.moveTo(left, mid - size * 0.18);
    arrow.lineTo(left + size * 0.5, mid - size * 0.18);
    arrow.lineTo(left + size * 0.5, top);
    arrow.lineTo(left + size, mid);
    arrow.lineTo(left + size * 0.5, top + size);
    arrow.lineTo(left + size * 0.5, mid + size * 0.18);
    arrow.lineTo(left, mid + size * 0.18);
    arrow.closeSubpath();
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawPath(arrow);
}

void DrawPicture(QPainter& p, ToolPicture picture) {
    switch (picture) {
    case ToolPicture::New:
        DrawPage(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QPointF(11.5, 12), 3, 3);
        break;
    case ToolPicture::Load: {
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 3.5, 12, 10));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        QPolygonF front{QPointF(3.5, 6.5), QPointF(15.5, 6.5), QPointF(13.5, 13.5),
                        QPointF(1.5, 13.5)};
        p.setBrush(QColor(252, 222, 120));
        p.drawPolygon(front);
        break;
    }
    case ToolPicture::Save:
        p.setPen(QPen(QColor(30, 60, 120), 1));
        p.setBrush(QColor(60, 110, 200));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Paper);
        p.drawRect(QRectF(3.5, 1.5, 9, 6));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case ToolPicture::Run: {
        QPolygonF play{QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)};
        p.setPen(QPen(QColor(0, 100, 0), 1));
        p.setBrush(QColor(40, 170, 40));
        p.drawPolygon(play);
        break;
    }
    case ToolPicture::SetupMail:
        DrawEnvelope(p, QRectF(0.5, 3.5, 12, 8));
        // A pencil across the corner: the templates are edited here.
        p.setPen(QPen(QColor(120, 70, 0), 1));
        p.setBrush(QColor(240, 160, 40));
        p.drawPolygon(QPolygonF{QPointF(9, 14.5), QPointF(15.5, 8), QPointF(15.5, 10),
                                QPointF(10.5, 15), QPointF(8.5, 15.5)});
        break;
    case ToolPicture::SendMail:
        DrawEnvelope(p, QRectF(0.5, 2.5, 12, 8));
        DrawArrow(p, QColor(40, 170, 40), 7, 8, 8);
        break;
    case ToolPicture::SaveMailText:
        DrawPage(p);
        DrawTextLines(p, 5, 11, 6.5, 4);
        break;
    case ToolPicture::Help: {
        p.setPen(QPen(QColor(20, 60, 140), 1));
        p.setBrush(QColor(50, 110, 210));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont font;
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Paper);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case ToolPicture::Exit:
        // An open door with the way out.
        p.setPen(QPen(Outline, 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(5.5, 1.5, 9, 13));
        p.setBrush(QColor(160, 100, 50));
        p.drawPolygon(QPolygonF{QPointF(5.5, 1.5), QPointF(10.5, 3.5), QPointF(10.5, 15.5),
                                QPointF(5.5, 14.5)});
        DrawArrow(p, QColor(210, 40, 40), 0.5, 4.5, 7);
        break;
    case ToolPicture::NextStep:
        DrawArrow(p, QColor(50, 110, 210), 1.5, 2, 12);
        break;
    case ToolPicture::Training:
        // Two bars: the propagation pauses after every sweep.
        p.setPen(QPen(QColor(150, 80, 0), 1));
        p.setBrush(QColor(245, 150, 30));
        p.drawRect(QRectF(3.5, 2.5, 3, 11));
        p.drawRect(QRectF(9.5, 2.5, 3, 11));
        break;
    }
}

QPixmap DrawPixmap(ToolPicture picture, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    DrawPicture(p, picture);
    return pixmap;
}

} // namespace

const char* ToolIconName(ToolPicture picture) {
    switch (picture) {
    case ToolPicture::New:
        return "document-new";
    case ToolPicture::Load:
        return "document-open";
    case ToolPicture::Save:
        return "document-save";
    case ToolPicture::Run:
        return "media-playback-start";
    case ToolPicture::SetupMail:
        return "document-properties";
    case ToolPicture::SendMail:
        return "mail-send";
    case ToolPicture::SaveMailText:
        return "document-save-as";
    case ToolPicture::Help:
        return "help-contents";
    case ToolPicture::Exit:
        return "application-exit";
    case ToolPicture::NextStep:
        return "go-next";
    case ToolPicture::Training:
        return "media-playback-pause";
    }
    return "";
}

QIcon DrawnToolIcon(ToolPicture picture) {
    QIcon icon;
    icon.addPixmap(DrawPixmap(picture, 16));
    icon.addPixmap(DrawPixmap(picture, 32));
    return icon;
}

QIcon ToolIcon(ToolPicture picture) {
    return QIcon::fromTheme(QLatin1String(ToolIconName(picture)), DrawnToolIcon(picture));
}
