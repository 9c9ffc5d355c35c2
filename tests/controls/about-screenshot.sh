#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the About window screenshot program under its own Xvfb server.
# Usage: about-screenshot.sh PROGRAM OUTPUT.png
set -euo pipefail
program=$1
output=$2
xvfb-run -a -s "-screen 0 640x480x24 -dpi 96" "$program" "$output"
test -s "$output"
