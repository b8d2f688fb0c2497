// What quorvel.ini holds that the plugin does not use, each as one console line: a key of
// [overlay] that is no setting (with the nearest setting's name), a setting given twice, a
// setting outside [overlay] or above every section, [overlay] given twice. The reader calls it
// once the values are read.
#pragma once

// Reads the file's sections and keys through kernel32's lists (a null section lists the
// sections, a null key a section's keys). Those show no comment line: a commented-out
// ";[overlay]" shows as settings above every section with no [overlay] anywhere, which is what
// the line then says. At most 16 lines, then one that says more are left unnamed.
void reportUnusedLines(const char* file);
