// SPDX-License-Identifier: GPL-3.0-or-later
// The SMTP client against a server on 127.0.0.1 whose replies are the input:
// the server sends it all at once, then closes its side for writing, so the
// client meets the end of the replies wherever the input ends. Every attempt
// must end without a crash or a wait, and a failed one must say why.

#include "FuzzCheck.h"
#include "SmtpClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>

namespace {

// Serves one connection on a thread of its own: sends the replies, shuts the
// sending side, and reads what the client sends until it hangs up.
void Serve(const QByteArray& replies, std::promise<quint16>& port) {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        port.set_value(0);
        return;
    }
    port.set_value(server.serverPort());
    if (!server.waitForNewConnection(10000))
        return;
    const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
    socket->write(replies);
    while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(10000)) {
    }
    ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    while (socket->state() == QAbstractSocket::ConnectedState && socket->waitForReadyRead(10000))
        socket->readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "smtp-client-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray replies(reinterpret_cast<const char*>(data), qsizetype(size));
    std::promise<quint16> port;
    std::unique_ptr<QThread> server(QThread::create([&] { Serve(replies, port); }));
    server->start();

    SmtpSettings settings;
    settings.Port = port.get_future().get();
    FUZZ_CHECK(settings.Port != 0);
    settings.HeloName = QStringLiteral("fuzz.example");
    // Short enough for the input to reach; the timeouts are never waited for,
    // as the server's side ends with the input.
    settings.MaxReplyLineLength = 256;
    settings.ConnectTimeoutMs = 10000;
    settings.ReplyTimeoutMs = 10000;
    SmtpJob job;
    job.Server = MailServer{QStringLiteral("127.0.0.1"), settings.Port, false};
    job.Sender = "me@x.example";
    job.Recipients = {"ann@x.example", "bob@y.example"};
    job.Message.Sender = QStringLiteral("me@x.example");
    job.Message.Subject = QStringLiteral("Sudoku");
    job.Message.Body = {"5 3 0 0 7 0 0 0 0 ", "."};
    SmtpClient client(settings);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&client, &SmtpClient::Finished, [&](const SendResult&) {
        finished = true;
        loop.quit();
    });
    client.Start(job);
    if (!finished)
        loop.exec();
    // Every attempt ends, whatever the server replied.
    FUZZ_CHECK(finished);
    server->wait();
    return 0;
}
