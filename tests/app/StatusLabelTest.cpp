// SPDX-License-Identifier: GPL-3.0-or-later
// The status label on its own: where a caption shows, and a snapshot put back.
#include "StatusLabel.h"
#include "TestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class StatusLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Client.setFixedSize(253, 304);
        Label.setFont([] {
            QFont font;
            font.setPixelSize(24);
            return font;
        }());
        Client.show();
    }

    QWidget Client;
    StatusLabel Label{&Client, QRect(174, 272, 64, 29)};
};

TEST_F(StatusLabelTest, ShortCaptionKeepsItsPlaceAndAWideOneGrowsToTheLeft) {
    Label.SetStatus(QStringLiteral("Run"), QColor(0, 128, 0));
    EXPECT_EQ(Label.geometry(), QRect(174, 272, 64, 29));

    Label.SetStatus(QStringLiteral("Sending..."), QColor(0, 0, 255));
    EXPECT_GE(Label.width(), Label.sizeHint().width()) << "the caption shows whole";
    EXPECT_EQ(Label.geometry().right(), Client.width() - 1) << "it ends at the client's edge";
    EXPECT_LT(Label.x(), 174);

    // Back to a short caption, back to its place.
    Label.SetStatus(QStringLiteral("Sent!"), QColor(255, 0, 0));
    EXPECT_EQ(Label.pos(), QPoint(174, 272));
    EXPECT_GE(Label.width(), Label.sizeHint().width());
}

TEST_F(StatusLabelTest, RestorePutsBackCaptionColourAndVisibility) {
    for (const bool visible : {true, false}) {
        Label.SetStatus(QStringLiteral("Done!"), QColor(255, 0, 0));
        Label.setVisible(visible);
        const StatusLabel::State before = Label.Snapshot();
        const QRect place = Label.geometry();

        Label.SetStatus(QStringLiteral("Sending..."), StatusColour::Blue);
        Label.setVisible(!visible);
        Label.Restore(before);

        EXPECT_EQ(Label.text(), "Done!") << visible;
        EXPECT_EQ(Label.Colour(), QColor(255, 0, 0)) << visible;
        EXPECT_EQ(Label.isVisible(), visible);
        EXPECT_EQ(Label.geometry(), place) << visible;
    }
}

} // namespace
