// Text conversion and output of the driver: everything printed is UTF-8,
// written in binary mode so that bash sees LF and the program's own CR bytes.
#pragma once
#include <string>

std::string toUtf8(const std::wstring &text);
std::wstring fromUtf8(const std::string &text);
// One-line form: backslash, CR, LF and TAB written as \\ \r \n \t.
std::string escapeLine(const std::string &text);
// Reverse of escapeLine, for expected texts given on the command line.
std::string unescape(const std::string &text);
void setBinaryOutput();
void out(const std::string &text);
void err(const std::string &text);
// While set, out() and err() append to these instead of writing.
void captureOutput(std::string *outSink, std::string *errSink);
