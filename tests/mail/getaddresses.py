#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a JSON list of address-list lines and prints, for each, the pairs
(name, address) that email.utils.getaddresses finds, empty addresses left out."""
import json
import sys
from email.utils import getaddresses

lines = json.load(sys.stdin)
out = []
for line in lines:
    try:
        pairs = getaddresses([line], strict=False)
    except TypeError:  # a Python without the strict flag
        pairs = getaddresses([line])
    out.append([[n, a] for n, a in pairs if a])
print(json.dumps(out))
