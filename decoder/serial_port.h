// The decoder's COM port: one port at a time, shared by every user in the
// program (start-up detection, the main window's timer and commands, the
// interface dialog), read and written synchronously on the main thread.
#pragma once
#include <cstdint>

// Opens "\\.\" + portName (COM1 to COM99) exclusively at 9600 baud, 8 data
// bits, no parity, one stop bit, DTR and RTS on, no flow control, with reads
// that return after about 1 ms and writes that give up after 100 ms; both
// driver queues are emptied. Returns 1 when open and configured, else 0 and
// no port is open. Called only while no port is open.
int openSerialPort(const char* portName);

// Closes the open port; harmless when none is open. Always returns 1.
int closeSerialPort();

// One read of at most count bytes. Returns non-zero when the read call
// succeeded; *bytesRead is 0 when it failed or no port is open.
int readSerialPort(uint8_t* buffer, uint32_t count, uint32_t* bytesRead);

// One write of count bytes. Returns non-zero when the write call succeeded;
// *bytesWritten is what went out (0 when unplugged or no port is open).
int writeSerialPort(const uint8_t* buffer, uint32_t count, uint32_t* bytesWritten);

// Counts the successful opens since the program started, so that bytes kept
// from an earlier connection are never joined to those of a new one.
uint32_t serialPortOpenCount();

// 1 while a port is open.
int serialPortIsOpen();

// A stand-in for the port's reads and writes (a unit test's decoder): while
// one is set, readSerialPort and writeSerialPort call it instead of the port,
// with the same arguments and results. NULL restores the port.
struct SerialPortStandIn {
    int (*read)(uint8_t* buffer, uint32_t count, uint32_t* bytesRead);
    int (*write)(const uint8_t* buffer, uint32_t count, uint32_t* bytesWritten);
};
void setSerialPortStandIn(const SerialPortStandIn* standIn);
