#!/bin/sh
# The strip that CPack runs on the package's binaries, as Debian's own tools
# strip them: also without the compilers' version notes (.comment, .note).
exec strip --remove-section=.comment --remove-section=.note "$@"
