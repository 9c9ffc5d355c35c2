// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mailto.h"
#include "MailTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct MailtoRow {
    const char* Name;
    QList<MailAddress> Recipients;
    QString Subject;
    QList<QByteArray> Body;
    QByteArray Expected;
};

TEST(MailtoTest, BuildsTheAddressAsRfc6068Says) {
    const MailtoRow rows[] = {
        {"nothing", {}, {}, {}, "mailto:"},
        {"one recipient", {{"Ann", "ann@x.org"}}, {}, {}, "mailto:ann@x.org"},
        {"two recipients, subject",
         {{"", "ann@x.org"}, {"Bob", "bob@y.org"}},
         "Sudoku Entry",
         {},
         "mailto:ann@x.org,bob@y.org?subject=Sudoku%20Entry"},
        {"body lines joined by CR LF",
         {{"", "ann@x.org"}},
         {},
         {"Dear Sir,", "", "5 3 0 "},
         "mailto:ann@x.org?body=Dear%20Sir%2C%0D%0A%0D%0A5%203%200%20"},
        {"delimiters of the query are encoded",
         {{"", "a&b=c?d@x.org"}},
         "50% & more?",
         {"a=b&c#d"},
         "mailto:a%26b%3Dc%3Fd@x.org?subject=50%25%20%26%20more%3F&body=a%3Db%26c%23d"},
        {"a comma inside an address does not split it",
         {{"", "\"a,b\"@x.org"}},
         {},
         {},
         "mailto:%22a%2Cb%22@x.org"},
        {"text beyond ASCII as UTF-8",
         {{"", QString::fromUtf8("jürgen@x.org")}},
         QString::fromUtf8("Lösung"),
         {QString::fromUtf8("Grüße").toUtf8()},
         "mailto:j%C3%BCrgen@x.org?subject=L%C3%B6sung&body=Gr%C3%BC%C3%9Fe"},
    };
    for (const MailtoRow& row : rows)
        EXPECT_EQ(MailtoUrl(row.Recipients, row.Subject, row.Body).toEncoded(), row.Expected)
            << row.Name;
}

} // namespace
