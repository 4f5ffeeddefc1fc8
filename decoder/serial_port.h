// The decoder's COM port: one port at a time, shared by every user in the
// program (start-up detection, the main window's timer and commands, the
// interface dialog), read and written synchronously on the main thread.
#pragma once
#include <cstdint>

// How long a read waits in the driver, in ms: it returns once bytes came and
// then intervalMs passed without another, or after totalMs with what came
// (possibly nothing).
struct SerialReadTimeouts {
    uint32_t intervalMs;
    uint32_t totalMs;
};
// The reads of the timer: back at once with what is waiting (about 1 ms).
extern const SerialReadTimeouts SERIAL_POLLING_READS;

// Opens "\\.\" + portName (COM1 to COM99) exclusively at 9600 baud, 8 data
// bits, no parity, one stop bit, DTR and RTS on, no flow control, with
// polling reads and writes that give up after 100 ms; both driver queues are
// emptied. Returns 1 when open and configured, else 0 and no port is open.
// Called only while no port is open.
int openSerialPort(const char* portName);

// Sets the read time-outs of the open port (a wait sets its own, then the
// polling ones again). Returns 0 when no port is open or the driver refused.
int setSerialReadTimeouts(const SerialReadTimeouts* timeouts);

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

// A trace of the line as the program sees it, kept only when the
// environment names a file in BRENVIK_DECODER_TRACE (an end-to-end test's):
// one line per write, per read that brought bytes and per event, each with
// the system time in seconds since 1970, "<time> write|read HEX" or
// "<time> EVENT". Every write and read traces itself; a wait says its end.
void traceSerialEvent(const char* event);

// A stand-in for the port's reads, writes and read time-outs (a unit test's
// decoder): while one is set, readSerialPort, writeSerialPort and
// setSerialReadTimeouts call it instead of the port, with the same arguments
// and results; its reads wait as the time-outs it was given say. NULL
// restores the port.
struct SerialPortStandIn {
    int (*read)(uint8_t* buffer, uint32_t count, uint32_t* bytesRead);
    int (*write)(const uint8_t* buffer, uint32_t count, uint32_t* bytesWritten);
    int (*setReadTimeouts)(const SerialReadTimeouts* timeouts);
};
void setSerialPortStandIn(const SerialPortStandIn* standIn);
