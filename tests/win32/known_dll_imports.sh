#!/usr/bin/env bash
# Every DLL the program file imports is a known DLL, one Windows loads from System32 whatever
# folder the program lies in; a DLL loaded at start-up from the program's own folder would be
# whatever file lies there. Usage: known_dll_imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2
known=" advapi32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll user32.dll "
imports=$("$objdump" -p "$program" | sed -nE 's/^\s*DLL Name: (.*)$/\1/p' | tr '[:upper:]' '[:lower:]' | sort -u)
[[ -n $imports ]] || { echo "FAIL: no import table in $program"; exit 1; }
status=0
for dll in $imports; do
    if [[ $known != *" $dll "* ]]; then
        echo "FAIL: $program imports $dll, which Windows may load from the program's own folder"
        status=1
    fi
done
echo "imports: $(echo "$imports" | paste -sd' ')"
exit $status
