#include "printer_setup.h"
#include "text_out.h"
#include <winspool.h>

// Wine's PostScript driver needs a printer description (PPD); Wine carries a
// generic one in winspool.drv for printers it cannot ask CUPS about.
static bool writeGenericPpd(const std::wstring &path) {
  HMODULE winspool = GetModuleHandleW(L"winspool.drv");
  HRSRC found = winspool ? FindResourceW(winspool, MAKEINTRESOURCEW(1), L"PPDFILE") : NULL;
  const char *text = found ? (const char *)LockResource(LoadResource(winspool, found)) : NULL;
  if (!text) return false;
  DWORD size = SizeofResource(winspool, found);
  const char *end = (const char *)memchr(text, 0, size);
  if (end) size = (DWORD)(end - text);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, text, size, &written, NULL) && written == size;
  CloseHandle(file);
  return ok;
}

int cmdAddPrinter(const Options &o) {
  if (o.args.size() != 3 || o.args[2].empty() || o.args[2][0] != '/')
    return usageError("add-printer needs a printer name and the Unix path of the file it prints to");
  std::wstring name = fromUtf8(o.args[1]), port = fromUtf8(o.args[2]);
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring ppd = std::wstring(folder) + L"brenvik-printer.ppd";
  if (!writeGenericPpd(ppd)) return fail("cannot write Wine's generic printer description");

  wchar_t driverFile[] = L"wineps.drv", raw[] = L"RAW", processor[] = L"WinPrint", empty[] = L"";
  DRIVER_INFO_3W driver = {};
  driver.cVersion = 3;
  driver.pName = &name[0];
  driver.pDriverPath = driverFile;
  driver.pDataFile = &ppd[0];
  driver.pConfigFile = driverFile;
  driver.pDefaultDataType = raw;
  bool added = AddPrinterDriverExW(NULL, 3, (BYTE *)&driver, APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY) ||
               GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
  DeleteFileW(ppd.c_str());
  if (!added) return fail("AddPrinterDriverEx failed with error " + std::to_string(GetLastError()));

  PRINTER_INFO_2W printer = {};
  printer.pPrinterName = &name[0];
  printer.pDriverName = &name[0];
  // A port that is a Unix path makes Wine's spooler write the job there.
  printer.pPortName = &port[0];
  printer.pPrintProcessor = processor;
  printer.pDatatype = raw;
  printer.pParameters = empty;
  printer.pShareName = empty;
  printer.pSepFile = empty;
  printer.pComment = empty;
  printer.pLocation = empty;
  HANDLE handle = AddPrinterW(NULL, 2, (BYTE *)&printer);
  if (!handle && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS)
    return fail("AddPrinter failed with error " + std::to_string(GetLastError()));
  if (handle) ClosePrinter(handle);
  if (!SetDefaultPrinterW(name.c_str())) return fail("cannot make " + o.args[1] + " the default printer");
  return 0;
}
