#!/usr/bin/env python3
"""Writes a configuration file kept in UTF-8 in the sources as the GBK file the
client reads beside the program: an XML file with its declaration naming GBK,
or (--text) a plain text file, its lines ended by CR LF."""
import argparse
import os
import re
import xml.dom.minidom


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--text", action="store_true", help="plain text, not XML")
    args = parser.parse_args()
    with open(args.source, "rb") as f:
        data = f.read()
    text = data.decode("utf-8")
    if not args.text:
        xml.dom.minidom.parseString(data)  # a broken sample stops the build, not the client
        text = re.sub(r"^\s*<\?xml[^>]*\?>\s*", "", text)
        text = '<?xml version="1.0" encoding="GBK"?>\n' + text
    text = text.replace("\r\n", "\n").replace("\n", "\r\n")
    os.makedirs(os.path.dirname(args.output), exist_ok=True)
    tmp = args.output + ".tmp"
    with open(tmp, "wb") as f:
        f.write(text.encode("gbk"))
    os.replace(tmp, args.output)


if __name__ == "__main__":
    main()
