/*
 * Owns the program's one serial port. openSerialPort opens the named port and sets it to 9600
 * baud, 8 data bits, no parity and one stop bit with reads that return at once. It stores the
 * handle only once every setting has succeeded. Reads and writes use that stored handle and report
 * 0 bytes while no port is open, and closeSerialPort releases it. openCount counts successful
 * opens.
 */
#include "serial_port.h"

#include <windows.h>

#include <cstdio>

// The program's single port handle.
static HANDLE portHandle = INVALID_HANDLE_VALUE;
// Incremented by each successful open; closing never lowers it.
static uint32_t openCount = 0;

static void fillLineSettings(DCB* dcb)
{
    // Zeroing first leaves every field not set below at 0.
    ZeroMemory(dcb, sizeof *dcb);
    dcb->DCBlength = sizeof *dcb;
    dcb->BaudRate = 9600;
    dcb->fBinary = 1;
    dcb->fParity = 0;
    dcb->fOutxCtsFlow = 0;
    dcb->fOutxDsrFlow = 0;
    // DTR and RTS are raised while the port is open.
    dcb->fDtrControl = DTR_CONTROL_ENABLE;
    dcb->fDsrSensitivity = 0;
    dcb->fTXContinueOnXoff = 0;
    dcb->fOutX = 0;
    dcb->fInX = 0;
    dcb->fErrorChar = 0;
    dcb->fNull = 0;
    dcb->fRtsControl = RTS_CONTROL_ENABLE;
    dcb->fAbortOnError = 0;
    dcb->ByteSize = 8;
    dcb->Parity = NOPARITY;
    dcb->StopBits = ONESTOPBIT;
    dcb->XonLim = 256;
    dcb->XoffLim = 256;
    dcb->XonChar = 0x11;
    dcb->XoffChar = 0x13;
    dcb->ErrorChar = 0x3F;
    dcb->EofChar = 0x1A;
    dcb->EvtChar = 0x10;
}

int openSerialPort(const char* portName)
{
    // The "\\.\" form opens COM10 and above as well as COM1..COM9.
    char path[16];
    // The 16-byte buffer leaves 11 characters for the name after the 4-character prefix; snprintf
    // cuts a longer name short.
    std::snprintf(path, sizeof path, "\\\\.\\%s", portName);
    // Share mode 0 asks for exclusive access, so a port already held elsewhere fails here and the
    // function returns 0.
    HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                                FILE_ATTRIBUTE_SYSTEM, NULL);
    if (handle == INVALID_HANDLE_VALUE) return 0;

    // Asks the driver for 4096-byte input and output queues.
    SetupComm(handle, 4096, 4096);

    // Reads return at once with whatever is waiting: the timer polls every 10 ms.
    COMMTIMEOUTS timeouts;
    ZeroMemory(&timeouts, sizeof timeouts);
    timeouts.ReadIntervalTimeout = 1;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 1;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    // A write gives up after 100 ms, whatever its length.
    timeouts.WriteTotalTimeoutConstant = 100;
    // On a failed setting the new handle is closed and portHandle keeps its earlier value.
    if (!SetCommTimeouts(handle, &timeouts)) {
        CloseHandle(handle);
        return 0;
    }

    DCB dcb;
    fillLineSettings(&dcb);
    if (!SetCommState(handle, &dcb)) {
        CloseHandle(handle);
        return 0;
    }

    // Drops anything pending in either direction, so the first read sees only data received after
    // the open.
    PurgeComm(handle, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    EscapeCommFunction(handle, SETDTR);
    portHandle = handle;
    ++openCount;
    return 1;
}

int closeSerialPort()
{
    if (portHandle != INVALID_HANDLE_VALUE) CloseHandle(portHandle);
    portHandle = INVALID_HANDLE_VALUE;
    return 1;
}

int readSerialPort(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    *bytesRead = 0;
    if (portHandle == INVALID_HANDLE_VALUE) return 0;
    DWORD got = 0;
    const BOOL ok = ReadFile(portHandle, buffer, count, &got, NULL);
    *bytesRead = ok ? got : 0;
    return ok;
}

int writeSerialPort(const uint8_t* buffer, uint32_t count, uint32_t* bytesWritten)
{
    *bytesWritten = 0;
    if (portHandle == INVALID_HANDLE_VALUE) return 0;
    DWORD sent = 0;
    // The count is passed on even when WriteFile fails, so a partial write after the timeout is
    // still reported.
    const BOOL ok = WriteFile(portHandle, buffer, count, &sent, NULL);
    *bytesWritten = sent;
    return ok;
}

uint32_t serialPortOpenCount() { return openCount; }
