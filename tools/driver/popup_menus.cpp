#include "popup_menus.h"
#include "probe_client.h"
#include "probe_protocol.h"
#include "program_idle.h"
#include "real_input.h"
#include "text_out.h"
#include <sstream>
#include <vector>

namespace {
// The program's shown menu windows, the first opened first.
std::vector<HWND> shownMenus(DWORD processId) {
  std::vector<HWND> menus = shownTopWindows(processId, L"#32768");
  return std::vector<HWND>(menus.rbegin(), menus.rend());
}

int waitMenu(const Options &o, std::vector<HWND> &menus) {
  DWORD process = programProcess(o);
  if (!process) return fail(describeTarget(o));
  if (!waitUntil(o.timeout, [&] { return !(menus = shownMenus(process)).empty(); }))
    return fail("no pop-up menu of the program within " + seconds(o.timeout));
  return 0;
}

struct Item {
  int position;
  unsigned id;
  std::string kind;
  RECT rect;
};

int layout(const Options &o, HWND menu, std::vector<Item> &items) {
  std::string answer;
  if (!runProbe(menu, PROBE_POPUP_LAYOUT, o.timeout, answer)) return fail("pop-up menu: " + answer);
  std::istringstream lines(answer);
  Item item;
  while (lines >> item.position >> item.id >> item.kind >> item.rect.left >> item.rect.top >> item.rect.right >>
         item.rect.bottom)
    items.push_back(item);
  return 0;
}

// Positions of the item ID at each level of the menu, read off the dump
// ("submenu" opens a level, "end submenu" closes it; every other line is one
// position). Empty when the menu has no such item.
std::vector<int> pathTo(const std::string &dump, unsigned id) {
  std::vector<int> path = {0};
  std::istringstream lines(dump);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == "end submenu") {
      path.pop_back();
      path.back()++;
      continue;
    }
    if (line.compare(0, 8, "submenu ") == 0) {
      path.push_back(0);
      continue;
    }
    unsigned itemId;
    if (sscanf(line.c_str(), "item %u ", &itemId) == 1 && itemId == id) return path;
    path.back()++;
  }
  return {};
}

// The program has handled the clicks and keys (and what they chose).
int settled(const Options &o) {
  std::string problem;
  HWND main = mainWindow(o);
  if (main && !waitProgramIdle(main, o.timeout, problem)) return fail(problem);
  return 0;
}

// Waits for the menu and reads its items.
int readMenu(const Options &o, std::vector<HWND> &menus, std::string &dump) {
  if (int r = waitMenu(o, menus)) return r;
  if (!runProbe(menus.front(), PROBE_POPUP, o.timeout, dump)) return fail("pop-up menu: " + dump);
  return 0;
}

int clickItem(const Options &o, const Item &item) {
  POINT centre = {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
  if (!moveCursor(centre)) return fail("cannot move the cursor onto the menu item");
  pressButton(BUTTON_LEFT, true);
  pressButton(BUTTON_LEFT, false);
  return settled(o);
}

int cmdPopup(const Options &o) {
  std::vector<HWND> menus;
  std::string dump;
  if (int r = readMenu(o, menus, dump)) return r;
  out(dump);
  return 0;
}

int cmdChoose(const Options &o) {
  int id;
  if (o.args.size() != 2 || !parseId(o.args[1], id)) return usageError("popup-choose needs an item id");
  std::vector<HWND> menus;
  std::string dump;
  if (int r = readMenu(o, menus, dump)) return r;
  std::vector<int> path = pathTo(dump, (unsigned)id);
  if (path.empty()) return fail("the pop-up menu has no item " + o.args[1] + ":\n" + dump);
  DWORD process = processOf(menus.front());
  for (size_t level = 0; level < path.size(); level++) {
    // Each submenu opens in a window of its own, above its parent's.
    if (!waitUntil(o.timeout, [&] { return (menus = shownMenus(process)).size() > level; }))
      return fail("the submenu did not open");
    std::vector<Item> items;
    if (int r = layout(o, menus[level], items)) return r;
    const Item *item = NULL;
    for (auto &i : items)
      if (i.position == path[level]) item = &i;
    if (!item) return fail("the pop-up menu shows no item at position " + std::to_string(path[level]));
    if (item->kind == "grayed")
      return fail("item " + o.args[1] + " of the pop-up menu (or a submenu on its way) is grayed; the menu stays open");
    if (int r = clickItem(o, *item)) return r;
  }
  if (!waitUntil(o.timeout, [&] { return shownMenus(process).empty(); }))
    return fail("the pop-up menu is still open after choosing " + o.args[1]);
  return settled(o);
}

int cmdCancel(const Options &o) {
  std::vector<HWND> menus;
  if (int r = waitMenu(o, menus)) return r;
  DWORD process = processOf(menus.front());
  // Escape closes one level of the menu at a time.
  for (size_t presses = 0; presses <= menus.size() + 1; presses++) {
    if (shownMenus(process).empty()) break;
    pressKey(VK_ESCAPE, true);
    pressKey(VK_ESCAPE, false);
    waitUntil(1, [&] { return shownMenus(process).size() < menus.size(); });
    menus = shownMenus(process);
  }
  if (!shownMenus(process).empty()) return fail("the pop-up menu stays open after Escape");
  return settled(o);
}
} // namespace

bool runPopupCommand(const Options &o, int *status) {
  static const DriverCommand COMMANDS[] = {
      {"popup", cmdPopup}, {"popup-choose", cmdChoose}, {"popup-cancel", cmdCancel}};
  return runListedCommand(COMMANDS, o, status);
}
