#include "serial_port.h"

#include <windows.h>

#include <cstdio>

// The program's single port handle.
static HANDLE portHandle = INVALID_HANDLE_VALUE;
static uint32_t openCount = 0;
static const SerialPortStandIn* standInPort = NULL;

const SerialReadTimeouts SERIAL_POLLING_READS = {1, 1};

// The trace file, opened at the first traced line when the environment asks.
static FILE* traceFile(void)
{
    static FILE* file = NULL;
    static int looked = 0;
    if (!looked) {
        looked = 1;
        char path[MAX_PATH];
        const DWORD n = GetEnvironmentVariableA("BRENVIK_DECODER_TRACE", path, sizeof path);
        if (n > 0 && n < sizeof path) file = std::fopen(path, "a");
    }
    return file;
}

static void traceLine(const char* what, const uint8_t* bytes, uint32_t count)
{
    FILE* file = traceFile();
    if (!file) return;
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const uint64_t ticks = ((uint64_t)now.dwHighDateTime << 32) | now.dwLowDateTime;
    // 100 ns ticks since 1601; 11644473600 s from 1601 to 1970.
    std::fprintf(file, "%.6f %s", (double)ticks / 1e7 - 11644473600.0, what);
    for (uint32_t i = 0; i < count; ++i) std::fprintf(file, " %02X", bytes[i]);
    std::fputc('\n', file);
    std::fflush(file);
}

void traceSerialEvent(const char* event) { traceLine(event, NULL, 0); }

static COMMTIMEOUTS portTimeouts(const SerialReadTimeouts* reads)
{
    COMMTIMEOUTS timeouts;
    ZeroMemory(&timeouts, sizeof timeouts);
    timeouts.ReadIntervalTimeout = reads->intervalMs;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = reads->totalMs;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = 100;
    return timeouts;
}

// The line settings of every open, in the order of the DCB's fields.
static const DCB LINE_SETTINGS = {
    sizeof(DCB),
    9600,                    // BaudRate
    1,                       // fBinary
    0,                       // fParity: no parity checking
    0, 0,                    // fOutxCtsFlow, fOutxDsrFlow
    DTR_CONTROL_ENABLE,      // fDtrControl
    0,                       // fDsrSensitivity
    0,                       // fTXContinueOnXoff
    0, 0,                    // fOutX, fInX: no XON/XOFF flow control
    0, 0,                    // fErrorChar, fNull: no error replacement, NUL bytes kept
    RTS_CONTROL_ENABLE,      // fRtsControl
    0,                       // fAbortOnError
    0, 0,                    // fDummy2, wReserved
    256, 256,                // XonLim, XoffLim
    8, NOPARITY, ONESTOPBIT, // ByteSize, Parity, StopBits
    // XonChar, XoffChar, ErrorChar, EofChar, EvtChar: no effect with flow
    // control, error replacement and events off.
    0x11, 0x13, 0x3F, 0x1A, 0x10,
    0,  // wReserved1
};

int openSerialPort(const char* portName)
{
    // The "\\.\" form opens COM10 and above as well as COM1..COM9.
    char path[16];
    std::snprintf(path, sizeof path, "\\\\.\\%s", portName);
    HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                                FILE_ATTRIBUTE_SYSTEM, NULL);
    if (handle == INVALID_HANDLE_VALUE) return 0;

    SetupComm(handle, 4096, 4096);

    // Reads return at once with whatever is waiting: the timer polls every 10 ms.
    COMMTIMEOUTS timeouts = portTimeouts(&SERIAL_POLLING_READS);
    if (!SetCommTimeouts(handle, &timeouts)) {
        CloseHandle(handle);
        return 0;
    }

    DCB dcb = LINE_SETTINGS;
    if (!SetCommState(handle, &dcb)) {
        CloseHandle(handle);
        return 0;
    }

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

int setSerialReadTimeouts(const SerialReadTimeouts* timeouts)
{
    if (standInPort) return standInPort->setReadTimeouts ? standInPort->setReadTimeouts(timeouts) : 1;
    if (portHandle == INVALID_HANDLE_VALUE) return 0;
    COMMTIMEOUTS port = portTimeouts(timeouts);
    return SetCommTimeouts(portHandle, &port) ? 1 : 0;
}

int readSerialPort(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    *bytesRead = 0;
    if (standInPort) return standInPort->read(buffer, count, bytesRead);
    if (portHandle == INVALID_HANDLE_VALUE) return 0;
    DWORD got = 0;
    const BOOL ok = ReadFile(portHandle, buffer, count, &got, NULL);
    *bytesRead = ok ? got : 0;
    if (*bytesRead > 0) traceLine("read", buffer, *bytesRead);
    return ok;
}

int writeSerialPort(const uint8_t* buffer, uint32_t count, uint32_t* bytesWritten)
{
    *bytesWritten = 0;
    if (standInPort) return standInPort->write(buffer, count, bytesWritten);
    if (portHandle == INVALID_HANDLE_VALUE) return 0;
    DWORD sent = 0;
    const BOOL ok = WriteFile(portHandle, buffer, count, &sent, NULL);
    *bytesWritten = sent;
    traceLine("write", buffer, sent);
    return ok;
}

uint32_t serialPortOpenCount() { return openCount; }

int serialPortIsOpen() { return portHandle != INVALID_HANDLE_VALUE ? 1 : 0; }

void setSerialPortStandIn(const SerialPortStandIn* standIn) { standInPort = standIn; }
