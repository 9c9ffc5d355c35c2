#!/usr/bin/env bash
# Writes tests/data/deep-contents.chm: a help file whose contents hold 200,000
# entries, each in a list nested in the one before. chmcmd itself walks the
# lists recursively, so it runs with the stack limit lifted; that and the time
# it takes are why the file is kept rather than built with the tests.
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)/deep-contents.chm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '<html><head><title>Deep contents</title></head><body><p>Deep contents.</p></body></html>\n' \
  >index.html
awk 'BEGIN {
  print "<HTML><BODY>"
  for (i = 0; i < 200000; i++)
    print "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Deeper\"></OBJECT>"
  print "</BODY></HTML>"
}' >Contents.hhc
printf '%s\n' '[OPTIONS]' 'Compiled file=deep-contents.chm' 'Contents file=Contents.hhc' \
  'Default topic=index.html' 'Title=Deep contents' '' '[FILES]' 'index.html' >deep.hhp
(ulimit -s unlimited && chmcmd --verbosity 0 deep.hhp >/dev/null)
cp deep-contents.chm "$out"
