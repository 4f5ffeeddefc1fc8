/*
 * Converts between UTF-16 and UTF-8, escapes text to one line and back, and routes all driver
 * output through out and err. Those either write to the standard streams, flushed at once, or
 * append to strings installed by captureOutput.
 */
#include "text_out.h"
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

std::string toUtf8(const std::wstring &text) {
  if (text.empty()) return std::string();
  // First call measures the UTF-8 length, second fills a string of exactly that size; empty input
  // returns early because a zero length would make the call fail.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), NULL, 0, NULL, NULL);
  std::string result(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &result[0], n, NULL, NULL);
  return result;
}

std::wstring fromUtf8(const std::string &text) {
  if (text.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), NULL, 0);
  std::wstring result(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), &result[0], n);
  return result;
}

std::string escapeLine(const std::string &text) {
  std::string result;
  for (char c : text) {
    switch (c) {
    case '\\': result += "\\\\"; break;
    case '\r': result += "\\r"; break;
    case '\n': result += "\\n"; break;
    case '\t': result += "\\t"; break;
    default: result += c;
    }
  }
  return result;
}

std::string unescape(const std::string &text) {
  std::string result;
  for (size_t i = 0; i < text.size(); i++) {
    // A lone backslash at the very end is kept as it is, not dropped.
    if (text[i] != '\\' || i + 1 == text.size()) {
      result += text[i];
      continue;
    }
    // "a\nb" written with a real backslash becomes a, LF, b, so unescape(escapeLine(s)) gives s
    // back.
    char c = text[++i];
    switch (c) {
    case 'r': result += '\r'; break;
    case 'n': result += '\n'; break;
    case 't': result += '\t'; break;
    default: result += c; // \\ and anything else stand for themselves
    }
  }
  return result;
}

void setBinaryOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// Null unless captureOutput has set them; each stream is redirected independently.
static std::string *capturedOut;
static std::string *capturedErr;

void captureOutput(std::string *outSink, std::string *errSink) {
  capturedOut = outSink;
  capturedErr = errSink;
}

// Each write is flushed so its output keeps its order with the other stream and with the program's
// own.
void out(const std::string &text) {
  if (capturedOut) {
    capturedOut->append(text);
    return;
  }
  fwrite(text.data(), 1, text.size(), stdout);
  fflush(stdout);
}

void err(const std::string &text) {
  if (capturedErr) {
    capturedErr->append(text);
    return;
  }
  fwrite(text.data(), 1, text.size(), stderr);
  fflush(stderr);
}
