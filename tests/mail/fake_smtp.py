#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A scripted SMTP server for what a real one will not do.

Argument: a JSON object
  greeting     bytes sent on connecting (default "220 fake\\r\\n"); null sends nothing
  replies      command verb -> reply; "." is the reply to the end of the data;
               null means never answer; a missing verb gets "250 ok\\r\\n"
  delays       command verb (or ".") -> seconds to wait before its reply
  close_on     a verb after which the connection is closed instead of answered;
               "DATA-LINE" closes at the first line of the message
  close_after  a verb after whose reply the connection is closed ("." for the
               end of the data)
  flood        after the greeting, this many bytes of "y" without a line end
  flood_lines  after the greeting, this line sent again and again for up to 10 s
               or until the client goes away; then the connection is closed
  connections  how many connections to serve before ending (default 1)
  starttls     {"cert": file, "key": file, "inject": text}: STARTTLS is answered
               with "220 go ahead" and the injected text in the same packet,
               then TLS starts; the transcript marks the handshake with "<TLS>"
  replies_tls  replies that take the place of those in "replies" after TLS
Prints the port on the first line; at the end prints the JSON list of every
connection's received bytes (latin-1 text) and exits.
"""
import json
import socket
import ssl
import sys
import time

config = json.loads(sys.argv[1])
greeting = config.get("greeting", "220 fake\r\n")
close_on = config.get("close_on")
close_after = config.get("close_after")
delays = config.get("delays", {})
connections = config.get("connections", 1)

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(1)
listener.settimeout(30)
print(listener.getsockname()[1], flush=True)


def serve(conn):
    replies = dict(config.get("replies", {}))
    received = bytearray()
    conn.settimeout(30)
    reader = conn.makefile("rb")

    def send(text):
        if text is not None:
            conn.sendall(text.encode("latin-1"))

    if greeting is not None:
        send(greeting)
    if config.get("flood"):
        try:
            conn.sendall(b"y" * config["flood"])
        except ConnectionError:
            pass
    if config.get("flood_lines"):
        line = config["flood_lines"].encode("latin-1")
        deadline = time.monotonic() + 10
        try:
            while time.monotonic() < deadline:
                conn.sendall(line * 64)
        except (ConnectionError, socket.timeout):
            pass
        reader.close()
        conn.close()
        return received.decode("latin-1")
    in_data = False
    try:
        while True:
            line = reader.readline()
            if not line:
                break
            received += line
            if in_data:
                if close_on == "DATA-LINE":
                    break
                if line == b".\r\n":
                    in_data = False
                    if close_on == ".":
                        break
                    time.sleep(delays.get(".", 0))
                    send(replies.get(".", "250 ok\r\n"))
                    if close_after == ".":
                        break
                continue
            verb = line.split(b" ")[0].split(b":")[0].strip().decode("latin-1").upper()
            if verb == close_on:
                break
            if verb == "STARTTLS" and config.get("starttls"):
                tls = config["starttls"]
                send("220 go ahead\r\n" + tls.get("inject", ""))
                reader.close()
                context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
                context.load_cert_chain(tls["cert"], tls["key"])
                conn = context.wrap_socket(conn, server_side=True)
                reader = conn.makefile("rb")
                received += b"<TLS>\r\n"
                replies.update(config.get("replies_tls", {}))
                continue
            reply = replies.get(verb, "250 ok\r\n" if verb != "DATA" else "354 go on\r\n")
            time.sleep(delays.get(verb, 0))
            send(reply)
            if verb == "DATA" and reply is not None and reply.startswith("354"):
                in_data = True
            if verb == "QUIT" or verb == close_after:
                break
    except (socket.timeout, OSError):  # OSError covers a failed handshake
        pass
    reader.close()  # the file holds the socket open until it is closed too
    conn.close()
    return received.decode("latin-1")


transcripts = []
try:
    for _ in range(connections):
        conn, _ = listener.accept()
        transcripts.append(serve(conn))
except socket.timeout:
    pass
print(json.dumps(transcripts), flush=True)
