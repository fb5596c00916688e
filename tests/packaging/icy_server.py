#!/usr/bin/env python3
"""A small SHOUTcast/Icecast-style station on 127.0.0.1 for the package tests.

Answers every GET with "ICY 200 OK" and the stream: the bytes of AUDIO_FILE,
with a metadata block after every METAINT bytes of audio when the client asks
for them (Icy-MetaData: 1): the title after the first interval, a zero length
byte after the others, as SHOUTcast and Icecast send them. The stream ends
with the file. Writes the port it listens on to PORT_FILE.

Usage: icy_server.py AUDIO_FILE PORT_FILE
"""
import os
import socket
import sys
import threading

METAINT = 8000
TITLE = b"StreamTitle='Clean System - First Song';"


def title_block():
    padded = TITLE + b"\0" * (-len(TITLE) % 16)
    return bytes([len(padded) // 16]) + padded


def serve(connection, audio):
    with connection:
        request = b""
        while b"\r\n\r\n" not in request:
            chunk = connection.recv(4096)
            if not chunk:
                return
            request += chunk
        lines = request.decode("latin-1").split("\r\n")
        metadata = any(line.lower().replace(" ", "") == "icy-metadata:1" for line in lines)
        header = "ICY 200 OK\r\nicy-name:Clean Radio\r\nicy-genre:Test\r\ncontent-type:audio/mpeg\r\nicy-br:128\r\n"
        if metadata:
            header += "icy-metaint:%d\r\n" % METAINT
        stream = [(header + "\r\n").encode("latin-1")]
        for number, start in enumerate(range(0, len(audio), METAINT)):
            stream.append(audio[start:start + METAINT])
            if metadata and start + METAINT <= len(audio):
                stream.append(title_block() if number == 0 else b"\0")
        try:
            connection.sendall(b"".join(stream))
        except OSError:
            pass  # the recorder had enough and closed the connection


def main():
    audio_file, port_file = sys.argv[1], sys.argv[2]
    with open(audio_file, "rb") as f:
        audio = f.read()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    with open(port_file + ".part", "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.rename(port_file + ".part", port_file)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection, audio), daemon=True).start()


if __name__ == "__main__":
    main()
