// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recipients.h"
#include "MailTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

struct RecipientCase {
    QString Line;
    QList<MailAddress> Expected;
};

const RecipientCase Cases[] = {
    {"", {}},
    {"   ", {}},
    {"ann@x.org", {{"", "ann@x.org"}}},
    {"  ann@x.org  ", {{"", "ann@x.org"}}},
    {"ann@x.org, Bob Brown <bob@y.org>", {{"", "ann@x.org"}, {"Bob Brown", "bob@y.org"}}},
    {"ann@x.org; bob@y.org", {{"", "ann@x.org"}, {"", "bob@y.org"}}},
    {"ann@x.org;bob@y.org;", {{"", "ann@x.org"}, {"", "bob@y.org"}}},
    {"\"Brown, Bob\" <bob@y.org>, ann@x.org", {{"Brown, Bob", "bob@y.org"}, {"", "ann@x.org"}}},
    {"\"Say \\\"hi\\\"\" <q@x.org>", {{"Say \"hi\"", "q@x.org"}}},
    {"bob@y.org (Bob, at work)", {{"Bob, at work", "bob@y.org"}}},
    {"Bob <bob@y.org> (work), c@d.org", {{"Bob", "bob@y.org"}, {"", "c@d.org"}}},
    {"Friends: ann@x.org, bob@y.org;", {{"", "ann@x.org"}, {"", "bob@y.org"}}},
    {"Friends: ann@x.org, bob@y.org; carol@z.org",
     {{"", "ann@x.org"}, {"", "bob@y.org"}, {"", "carol@z.org"}}},
    {"Undisclosed recipients:;", {}},
    {"ann@x.org,, ,bob@y.org", {{"", "ann@x.org"}, {"", "bob@y.org"}}},
    {"<>, ann@x.org", {{"", "ann@x.org"}}},
    {"John  Q.  Smith <js@x.org>", {{"John Q. Smith", "js@x.org"}}},
    {"<ann@x.org>", {{"", "ann@x.org"}}},
    {"\"\" <ann@x.org>", {{"", "ann@x.org"}}},
    {QString::fromUtf8("Jürgen Groß <jg@x.de>"), {{QString::fromUtf8("Jürgen Groß"), "jg@x.de"}}},
    {"ann@x.org (a (nested) comment)", {{"a nested comment", "ann@x.org"}}},
    // Blanks around "@" and "." go; one between words stays, so the address
    // is refused rather than turned into someone else's.
    {"ann @ x . org", {{"", "ann@x.org"}}},
    {"john smith@x.com", {{"", "john smith@x.com"}}},
};

TEST(RecipientsTest, ParsesAddressLists) {
    for (const RecipientCase& c : Cases)
        EXPECT_EQ(ParseRecipients(c.Line), c.Expected) << c.Line.toStdString();
}

// Every line of the table parses as Python's email.utils.getaddresses reads
// it, once entries with an empty address are left out.
TEST(RecipientsTest, AgreesWithPythonGetaddresses) {
    QJsonArray lines;
    for (const RecipientCase& c : Cases)
        lines.append(c.Line);
    const QJsonArray python = QJsonDocument::fromJson(RunScript(QStringLiteral("getaddresses.py"),
                                                                QJsonDocument(lines).toJson()))
                                  .array();
    ASSERT_EQ(python.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QList<MailAddress> expected;
        for (const QJsonValue& pair : python[i].toArray())
            expected.append({pair[0].toString(), pair[1].toString()});
        EXPECT_EQ(ParseRecipients(Cases[i].Line), expected) << Cases[i].Line.toStdString();
    }
}

} // namespace
