#!/usr/bin/env python3
"""A real SMTP server for the tests: aiosmtpd on 127.0.0.1 and a free port.

Prints the port on the first line of standard output. For every message it
accepts it writes message-N.json into the folder given as the argument: the
envelope, the content after dot-unstuffing and every byte the client sent in
that session up to the end of the data. A recipient whose address starts
with "refuse" is refused with 550. Runs until it is killed.
"""
import asyncio
import base64
import json
import os
import sys

from aiosmtpd.smtp import SMTP

out_dir = sys.argv[1]
count = 0


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        count += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "content": base64.b64encode(envelope.original_content).decode(),
            "raw": base64.b64encode(bytes(server.raw)).decode(),
        }
        path = os.path.join(out_dir, "message-%d.json" % count)
        with open(path + ".tmp", "w") as f:
            json.dump(record, f)
        os.rename(path + ".tmp", path)
        return "250 Message accepted"


class RecordingSMTP(SMTP):
    """Keeps the exact bytes the client sent, dot-stuffing included."""

    def connection_made(self, transport):
        self.raw = bytearray()
        super().connection_made(transport)

    def data_received(self, data):
        self.raw += data
        super().data_received(data)


async def main():
    handler = Handler()
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: RecordingSMTP(handler, hostname="test.invalid"), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
