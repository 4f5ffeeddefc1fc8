// What every command of driver.exe gets: the parsed command line, and the
// helpers the command files share (defined in driver.cpp).
#pragma once
#include <windows.h>
#include <stdint.h>
#include <map>
#include <string>
#include <vector>
#include "target_windows.h"

struct Options {
  std::vector<std::string> args; // command and its positional arguments, UTF-8
  std::map<std::string, std::string> values;
  std::map<std::string, bool> flags;
  WindowTarget target;
  double timeout = 20;

  bool has(const char *option) const { return values.count(option) > 0 || flags.count(option) > 0; }
  std::string value(const char *option, const std::string &otherwise = "") const {
    auto found = values.find(option);
    return found == values.end() ? otherwise : found->second;
  }
};

// Exit codes: 0 done, 1 a check failed or a wait timed out, 2 usage error.
int usageError(const std::string &message);
int fail(const std::string &message);
bool parseId(const std::string &text, int &id);
std::string hex(uint64_t value);
std::string rectText(const RECT &r);
std::wstring windowsPath(const std::string &path);
HWND mainWindow(const Options &o);
std::string describeTarget(const Options &o);
// The program's process, known once its main window exists; 0 before.
DWORD programProcess(const Options &o);
// "id=.. class=.. rect=.. visible=.. enabled=.. style=.. check=.. text=..".
std::string controlLine(HWND control, HWND parent);
std::string seconds(double s);

// A command of a command file's table.
struct DriverCommand {
  const char *name;
  int (*run)(const Options &o);
};

// Runs o's command when the table has it: true, with its exit status.
template <size_t N> bool runListedCommand(const DriverCommand (&commands)[N], const Options &o, int *status) {
  for (const DriverCommand &c : commands)
    if (o.args[0] == c.name) {
      *status = c.run(o);
      return true;
    }
  return false;
}
