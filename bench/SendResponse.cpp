// SPDX-License-Identifier: GPL-3.0-or-later
// send_response [CERT-FILE [CERT-FOLDER]]: how long Send eMail (F7) holds the
// window, with SSL_CERT_FILE and SSL_CERT_DIR set (default: the system's
// bundle and folder, /etc/ssl/certs). Times, in a fresh program, the command
// from the key to the window's next turn of its event loop, and from the key
// to the connection at a silent server on 127.0.0.1 (the certificates read
// by then); then the certificates' reading alone, which the command once did
// on the window's thread. One frame at 60 Hz is 16.7 ms.

#include "MailTls.h"
#include "MainForm.h"
#include "SendCommand.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SSL_CERT_FILE", argc > 1 ? argv[1] : "/etc/ssl/certs/ca-certificates.crt");
    qputenv("SSL_CERT_DIR", argc > 2 ? argv[2] : "/etc/ssl/certs");
    QApplication app(argc, argv);

    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost))
        return 2;
    TMain window;
    window.show();
    const QString header = window.MailTemplates.MailHeaderPath;
    QFile file(header);
    const QByteArray saved = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QStringLiteral("127.0.0.1:%1\r\n\r\n\r\nann@x.org\r\nme@x.org\r\nS\r\n")
                   .arg(silent.serverPort())
                   .toUtf8());
    file.close();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    qint64 nextTurn = -1;
    clock.start();
    QTimer::singleShot(0, [&] { nextTurn = clock.nsecsElapsed(); });
    window.Commands().SendeMail1->trigger();
    const qint64 returned = clock.nsecsElapsed();
    const bool connected = QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 30000);
    const qint64 connectedAt = clock.nsecsElapsed();
    window.MailSend->Cancel();
    silent.nextPendingConnection();

    // A second send: everything loaded.
    clock.restart();
    window.Commands().SendeMail1->trigger();
    const qint64 again = clock.nsecsElapsed();
    window.MailSend->Cancel();

    // The reading alone, as it ran on the window's thread before; the
    // variables changed slightly so that nothing is reused.
    qputenv("SSL_CERT_DIR", QByteArray(argc > 2 ? argv[2] : "/etc/ssl/certs") + "/");
    QElapsedTimer reading;
    reading.start();
    const qsizetype count = LoadMailTlsAuthorities().result()->size();
    const qint64 readingTook = reading.nsecsElapsed();

    if (file.open(QIODevice::WriteOnly))
        file.write(saved);
    std::printf("F7 command returned after   %8.3f ms\n", returned / 1e6);
    std::printf("window's next event turn    %8.3f ms\n", nextTurn / 1e6);
    std::printf("connection at the server    %8.3f ms%s\n", connectedAt / 1e6,
                connected ? "" : " (none)");
    std::printf("a second F7 returned after  %8.3f ms\n", again / 1e6);
    std::printf("reading %lld certificates   %8.3f ms (off the window's thread)\n",
                static_cast<long long>(count), readingTook / 1e6);
    return 0;
}
