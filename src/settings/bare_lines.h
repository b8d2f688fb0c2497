// quorvel.ini read as bytes, for what kernel32's lists never show: the lines of [overlay] that
// hold no '=' ("fontSize: 12", "font Tahoma"), which the profile functions skip without a word.
// The report of unused lines (unused_lines.cpp) asks for them.
#pragma once

#include <string>
#include <vector>

// The lines of the file's first [overlay] that hold no '=' and are no comment, trimmed, in
// order, from the file's first 64 KiB (opened by CreateFileA, read by ReadFile). None when the
// file cannot be read, or is UTF-16, whose bytes are no text to look at here.
std::vector<std::string> bareOverlayLines(const char* file);
