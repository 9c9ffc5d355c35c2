// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailServer.h"
#include "MailTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct HostRow {
    QString Text;
    std::optional<MailServer> Expected;
};

TEST(MailServerTest, ReadsTheHostFormsOfTheHeader) {
    const HostRow rows[] = {
        {"mail.x.org", MailServer{"mail.x.org", 25, false}},
        {"  mail.x.org  ", MailServer{"mail.x.org", 25, false}},
        {"mail.x.org:587", MailServer{"mail.x.org", 587, false}},
        {"127.0.0.1:2525", MailServer{"127.0.0.1", 2525, false}},
        {"smtp://mail.x.org", MailServer{"mail.x.org", 25, false}},
        {"smtp://mail.x.org:587", MailServer{"mail.x.org", 587, false}},
        {"SMTP://mail.x.org:2525/", MailServer{"mail.x.org", 2525, false}},
        {"smtps://mail.x.org", MailServer{"mail.x.org", 465, true}},
        {"smtps://mail.x.org:1465", MailServer{"mail.x.org", 1465, true}},
        {"[::1]:2525", MailServer{"::1", 2525, false}},
        {"[::1]", MailServer{"::1", 25, false}},
        {"::1", MailServer{"::1", 25, false}},
        {"smtps://[2001:db8::1]", MailServer{"2001:db8::1", 465, true}},
        {QString::fromUtf8("bücher.example"),
         MailServer{QString::fromUtf8("bücher.example"), 25, false}},
        {"", std::nullopt},
        {"smtp://", std::nullopt},
        {"mail.x.org:", std::nullopt},
        {"mail.x.org:0", std::nullopt},
        {"mail.x.org:65536", std::nullopt},
        {"mail.x.org:25x", std::nullopt},
        {"mail.x.org:25:26", std::nullopt},
        {"mail x.org", std::nullopt},
        {"ann@mail.x.org", std::nullopt},
        {"mail.x.org/", std::nullopt},
        {"smtp://mail.x.org/path", std::nullopt},
        {"http://mail.x.org", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]2525", std::nullopt},
        {"[mail.x.org]:25", std::nullopt},
    };
    for (const HostRow& row : rows) {
        const std::optional<MailServer> server = ParseMailHost(row.Text);
        EXPECT_EQ(server, row.Expected) << row.Text.toStdString();
    }
    // The program's ports stand in for a host without one; tests use that.
    EXPECT_EQ(ParseMailHost("127.0.0.1", 2525, 4650), (MailServer{"127.0.0.1", 2525, false}));
    EXPECT_EQ(ParseMailHost("smtps://h", 2525, 4650), (MailServer{"h", 4650, true}));
}

} // namespace
