#!/usr/bin/env python3
"""Checks that a recording holds exactly the first SIZE bytes of the audio
the station sent (an ID3v2 tag in front, which Plovet may write, is not
audio). Usage: audio_matches.py RECORDING SENT_AUDIO SIZE"""
import sys


def audio_of(recording):
    # ID3v2: "ID3", version, flags, then the tag's size as four 7-bit bytes.
    if len(recording) >= 10 and recording[:3] == b"ID3":
        size = 0
        for byte in recording[6:10]:
            size = (size << 7) | (byte & 0x7F)
        footer = 10 if recording[5] & 0x10 else 0
        return recording[10 + size + footer:]
    return recording


def main():
    recording_path, sent_path, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(recording_path, "rb") as f:
        audio = audio_of(f.read())
    with open(sent_path, "rb") as f:
        sent = f.read()
    if len(audio) != size:
        sys.exit("%s: %d bytes of audio, %d expected" % (recording_path, len(audio), size))
    if audio != sent[:size]:
        first = next(i for i in range(size) if audio[i] != sent[i])
        sys.exit("%s: differs from the audio sent at byte %d" % (recording_path, first))
    print("%s: %d bytes, as sent" % (recording_path, size))


if __name__ == "__main__":
    main()
