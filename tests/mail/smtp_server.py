#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A real SMTP server for the tests: aiosmtpd on 127.0.0.1 and a free port.

Prints the port on the first line of standard output. For every message it
accepts it writes message-N.json into the folder given as the argument: the
envelope, the MAIL FROM parameters, the sign-in (mechanism and user) if any,
the content after dot-unstuffing and every byte the client sent in that
session up to the end of the data (after STARTTLS, as decrypted and after a
line "<TLS>"). A
recipient whose address starts with "refuse" is refused with 550 5.1.1 in
Postfix's words. Runs until it is killed.

Options:
  --cert FILE --key FILE  a certificate and its key: STARTTLS is offered
  --implicit-tls          with --cert: TLS from the first byte instead
  --auth USER:PASSWORD    AUTH offered (only over TLS), this pair accepted
  --login-only            AUTH offers LOGIN but not PLAIN
  --smtputf8              SMTPUTF8 offered
  --auth-in-clear         with --auth: AUTH offered without TLS too
  --size-limit BYTES      SIZE announced with this limit (default aiosmtpd's 32 MiB)
"""
import argparse
import asyncio
import base64
import json
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult

parser = argparse.ArgumentParser()
parser.add_argument("out_dir")
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--implicit-tls", action="store_true")
parser.add_argument("--auth")
parser.add_argument("--login-only", action="store_true")
parser.add_argument("--smtputf8", action="store_true")
parser.add_argument("--auth-in-clear", action="store_true")
parser.add_argument("--size-limit", type=int)
args = parser.parse_args()
count = 0


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        count += 1
        record = {
            "mail_from": envelope.mail_from,
            "mail_options": envelope.mail_options,
            "rcpt_tos": envelope.rcpt_tos,
            "auth": getattr(session, "signed_in", None),
            "content": base64.b64encode(envelope.original_content).decode(),
            "raw": base64.b64encode(bytes(server.raw)).decode(),
        }
        path = os.path.join(args.out_dir, "message-%d.json" % count)
        with open(path + ".tmp", "w") as f:
            json.dump(record, f)
        os.rename(path + ".tmp", path)
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    user, password = args.auth.encode().split(b":", 1)
    if auth_data.login == user and auth_data.password == password:
        session.signed_in = [mechanism, auth_data.login.decode()]
        return AuthResult(success=True)
    return AuthResult(success=False, handled=False)


class RecordingSMTP(SMTP):
    """Keeps the exact bytes the client sent, dot-stuffing included."""

    def connection_made(self, transport):
        # Made again over TLS after STARTTLS: the record goes on, marked.
        if hasattr(self, "raw"):
            self.raw += b"<TLS>\r\n"
        else:
            self.raw = bytearray()
        super().connection_made(transport)

    def data_received(self, data):
        self.raw += data
        super().data_received(data)


def tls_context():
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    return context


async def main():
    handler = Handler()
    options = {"hostname": "test.invalid", "enable_SMTPUTF8": args.smtputf8}
    if args.cert and not args.implicit_tls:
        options["tls_context"] = tls_context()
    if args.auth:
        options["authenticator"] = authenticator
        options["auth_exclude_mechanism"] = ["PLAIN"] if args.login_only else []
        # aiosmtpd counts only STARTTLS as TLS; smtps:// is TLS from the start.
        options["auth_require_tls"] = not args.implicit_tls and not args.auth_in_clear
    if args.size_limit:
        options["data_size_limit"] = args.size_limit
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: RecordingSMTP(handler, **options), "127.0.0.1", 0,
        ssl=tls_context() if args.cert and args.implicit_tls else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
